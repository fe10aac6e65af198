#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Process-wide table of the stored custom categories and the default category's label, so an
// account's category id can be turned back into a label and an icon without the state scope.
// Filled at start-up and rebuilt after every change of the stored categories.
class CategoryRegistry {
public:
    static constexpr auto fixedDefaultLabel = "Personal";

    // Empties the table, then takes the label when one is given and every element of the JSON
    // array text that is an object with "id". Throws FormatError on text that is not a JSON
    // array, keeping what was read before the failure.
    static void rebuild(const std::optional<QString>& defaultLabel,
                        const std::optional<QString>& customCategoriesJson);
    static void markInitialised() { _initialised = true; }
    // Back to the state of a fresh process.
    static void reset();

    [[nodiscard]] static bool isInitialised() { return _initialised; }
    [[nodiscard]] static const QString& defaultLabel() { return _defaultLabel; }
    [[nodiscard]] static int size();
    // The stored JSON object of the custom category with this id (no prefix), or null.
    [[nodiscard]] static const nlohmann::json* entry(const QString& id);

private:
    static QString _defaultLabel;
    static bool _initialised;
};
