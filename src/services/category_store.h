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
    static constexpr auto unreadableCategoriesKey = PreferenceKeys::customCategoriesUnreadable;

    // What a restore of the set-aside categories did.
    struct Restored {
        int categories = 0;
        // Why some are still aside; empty when none is left.
        QString failure;
    };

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
    // version cannot read is left out (and kept in the file by every save until start-up sets it
    // aside). Throws when the stored text is not a JSON array.
    [[nodiscard]] QList<CategoryData> customCategories() const;

    // Each future finishes once the file holds the value and the registry has been rebuilt from
    // it, or carries the write's failure.
    QFuture<void> saveCustomCategories(const QList<CategoryData>& categories);
    QFuture<void> saveDefaultLabel(const QString& label);

    // Whether this version reads the entry as a category.
    [[nodiscard]] static bool isReadable(const nlohmann::ordered_json& entry);
    // Moves the stored entries this version cannot read out of the list and under
    // unreadableCategoriesKey, in one write, so that the main screen can name them and a restore
    // can take them back; the readable ones go on working. Start-up does this once. Returns how
    // many it moved; a list that is not a JSON array stays as it is.
    int setAsideUnreadable();
    // Adds entries to those set aside, each once.
    void keepAside(const QList<nlohmann::ordered_json>& entries);
    // How many entries are set aside.
    [[nodiscard]] int setAsideCount() const;
    // Brings back every set-aside entry that reads now and whose id the list lacks (one whose id
    // the list holds is the same category, already there); the others stay aside.
    Restored restoreSetAside();

    // Adds what a backup brings: its categories that read as categories replace stored ones of the
    // same id and follow the others (the others are skipped); a custom category that an imported
    // account names but neither list holds is created from the account; the label the file gives
    // replaces the stored one. The list is written once and the registry rebuilt once, at once.
    // Never throws: a failure is logged and what could be merged stays.
    void mergeImported(const BackupContents& contents);

private:
    // The stored list's entries as they are; throws FormatError when it is not a JSON array.
    [[nodiscard]] QList<nlohmann::ordered_json> _storedEntries() const;
    [[nodiscard]] QList<nlohmann::ordered_json> _setAsideEntries() const;
    void _storeSetAside(const QList<nlohmann::ordered_json>& entries);
    // The entry's id when it is text, else empty.
    [[nodiscard]] static QString _idText(const nlohmann::ordered_json& entry);

    PreferenceStore* _preferences;
};
