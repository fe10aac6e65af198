/*
 * restore() reads the set-aside settings, merges their custom categories into the category store,
 * and moves their account lists to the account store's aside area. Each of these steps erases what
 * it handles from the kept entries. What remains goes back to the preference store.
 */
#include "state/settings_file_restore.h"

#include "services/account_store.h"
#include "services/backup_contents.h"
#include "services/category_store.h"
#include "services/json_text.h"
#include "services/preference_store.h"

#include <QSet>

namespace {
using Json = nlohmann::ordered_json;

// Every list under the account keys, the current one and any kept aside, goes aside.
void keepAccountListsAside(PreferenceStore::Entries& kept, AccountStore& accounts) {
    const QString prefix = QString::fromLatin1(AccountStore::codesKey);
    for (auto entry = kept.values.begin(); entry != kept.values.end();) {
        const QString* stored = std::get_if<QString>(&entry.value());
        // Any key starting with codesKey matches; values that are not text stay among the entries.
        if (entry.key().startsWith(prefix) && stored) {
            accounts.keepAside(*stored);
            // erase returns the next iterator, so no entry is skipped.
            entry = kept.values.erase(entry);
        } else {
            ++entry;
        }
    }
}

// The kept file's categories whose id the stored list lacks join it; those that cannot be read
// go aside with the stored ones that cannot.
void addMissingCategories(PreferenceStore::Entries& kept, const PreferenceStore& preferences,
                          CategoryStore& categories) {
    const QString key = QString::fromLatin1(CategoryStore::customCategoriesKey);
    const auto entry = kept.values.constFind(key);
    // When the store holds no category list, the entry stays for takeInSetAside to take whole.
    if (entry == kept.values.cend() || !preferences.contains(key))
        return;
    const QString* text = std::get_if<QString>(&*entry);
    // A non-text value, or text that is not an array, is dropped with the entry.
    Json list = text ? JsonText::parse(*text) : Json();
    kept.values.erase(entry);
    if (!list.is_array())
        return;
    QSet<QString> stored;
    for (const CategoryData& category : categories.customCategories())
        stored.insert(category.id());
    BackupContents contents;
    contents.categories.emplace();
    QList<Json> unreadable;
    for (Json& item : list) {
        if (!CategoryStore::isReadable(item))
            unreadable.append(std::move(item));
        else if (!stored.contains(JsonText::text(item.at("id"))))
            contents.categories->push_back(std::move(item));
    }
    categories.mergeImported(contents);
    categories.keepAside(unreadable);
}
} // namespace

void SettingsFileRestore::restore(PreferenceStore& preferences, AccountStore& accounts,
                                  CategoryStore& categories) {
    PreferenceStore::Entries kept = preferences.readSetAside();
    addMissingCategories(kept, preferences, categories);
    keepAccountListsAside(kept, accounts);
    preferences.takeInSetAside(kept);
}
