#pragma once

#include "domain/category_data.h"
#include "services/preference_keys.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

struct BackupContents;
class PreferenceStore;

// The one reader and writer of the user's custom categories ("custom_categories", a JSON array)
// and of the predefined category's label ("default_category_label"). Every write through it also
// rebuilds the category registry. A view over the preference store: copies are cheap and share
// it, so a write may finish after the copy that started it has gone.
class CategoryStore {
public:
    static constexpr auto customCategoriesKey = PreferenceKeys::customCategories;
    static constexpr auto defaultCategoryLabelKey = PreferenceKeys::defaultCategoryLabel;

    // What a read makes of a value of another type under the key, left by a damaged or different
    // installation.
    enum class WrongType { Throws, ReadsAsAbsent };

    explicit CategoryStore(PreferenceStore& preferences)
        : _preferences(&preferences) {}

    // The stored texts, none when absent. A value of another type throws PreferenceTypeError
    // unless it is to read as absent.
    [[nodiscard]] std::optional<QString>
    customCategoriesJson(WrongType wrongType = WrongType::Throws) const;
    [[nodiscard]] std::optional<QString>
    defaultLabel(WrongType wrongType = WrongType::Throws) const;

    // The stored custom categories in their order; none stored is an empty list. An entry this
    // version cannot read is left out (and kept in the file by every save). Throws when the
    // stored text is not a JSON array.
    [[nodiscard]] QList<CategoryData> customCategories() const;

    // Each future finishes once the file holds the value and the registry has been rebuilt from
    // it, or carries the write's failure.
    QFuture<void> saveCustomCategories(const QList<CategoryData>& categories);
    QFuture<void> saveDefaultLabel(const QString& label);

    // Adds what a backup brings: its categories that read as categories replace stored ones of the
    // same id and follow the others (the others are skipped); a custom category that an imported
    // account names but neither list holds is created from the account; the label the file gives
    // replaces the stored one. The list is written once and the registry rebuilt once, at once.
    // Never throws: a failure is logged and what could be merged stays.
    void mergeImported(const BackupContents& contents);

private:
    // The stored list's entries as they are; throws FormatError when it is not a JSON array.
    [[nodiscard]] QList<nlohmann::ordered_json> _storedEntries() const;
    [[nodiscard]] static bool _isReadable(const nlohmann::ordered_json& entry);
    // The entry's id when it is text, else empty.
    [[nodiscard]] static QString _idText(const nlohmann::ordered_json& entry);

    PreferenceStore* _preferences;
};
