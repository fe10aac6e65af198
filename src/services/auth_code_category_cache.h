#pragma once

class PreferenceStore;

// Fills the process-wide CategoryRegistry from the preference store: once at start-up, before
// any account is read, and again after every change of the stored categories or default label.
// Neither operation throws: a failure is logged and the registry keeps what was read up to it,
// so accounts of unreadable custom categories come back as "Imported".
class AuthCodeCategoryCache {
public:
    static constexpr auto customCategoriesKey = "custom_categories";
    static constexpr auto defaultCategoryLabelKey = "default_category_label";

    // Does nothing once the registry is initialised; a failed attempt leaves it uninitialised.
    static void initCache(const PreferenceStore& store);
    // Empties the table and refills it; a missing default label keeps the current one.
    static void updateCache(const PreferenceStore& store);

private:
    static void _rebuildFrom(const PreferenceStore& store);
};
