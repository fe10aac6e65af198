#pragma once

class CategoryStore;

// Fills the process-wide CategoryRegistry from the category store: once at start-up, before any
// account is read, and again after every change of the stored categories or default label.
// Neither operation throws: a failure is logged and the registry keeps what was read up to it,
// so accounts of unreadable custom categories come back as "Imported".
class AuthCodeCategoryCache {
public:
    // Does nothing once the registry is initialised; a failed attempt leaves it uninitialised.
    static void initCache(const CategoryStore& store);
    // Empties the table and refills it; a missing default label keeps the current one.
    static void updateCache(const CategoryStore& store);

private:
    static void _rebuildFrom(const CategoryStore& store);
};
