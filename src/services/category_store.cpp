#include "services/category_store.h"

#include "domain/auth_code_category.h"
#include "domain/error_text.h"
#include "domain/format_error.h"
#include "services/auth_code_category_cache.h"
#include "services/backup_contents.h"
#include "services/json_text.h"
#include "services/log_categories.h"
#include "services/preference_store.h"
#include "services/stored_preference.h"

#include <QSet>
#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::ordered_json;

const QString categoriesKey = QString::fromLatin1(CategoryStore::customCategoriesKey);
const QString labelKey = QString::fromLatin1(CategoryStore::defaultCategoryLabelKey);
const QString setAsideKey = QString::fromLatin1(CategoryStore::unreadableCategoriesKey);

void log(const QString& line) {
    qCDebug(lcStore).noquote() << line;
}

std::optional<QString> read(const PreferenceStore& preferences, const QString& key,
                            CategoryStore::WrongType wrongType) {
    if (wrongType == CategoryStore::WrongType::ReadsAsAbsent)
        return StoredPreference::readString(preferences, key);
    return preferences.getString(key);
}

// Category id (text form) to its JSON entry, in list order.
using CategoryMap = Json;

QString listText(const QList<Json>& entries) {
    Json array = Json::array();
    for (const Json& entry : entries)
        array.push_back(entry);
    return QString::fromStdString(array.dump());
}

QString arrayText(const CategoryMap& map) {
    QList<Json> entries;
    for (const auto& item : map.items())
        entries.append(item.value());
    return listText(entries);
}

CategoryMap storedMap(const CategoryStore& store) {
    CategoryMap map = Json::object();
    try {
        if (const std::optional<QString> stored = store.customCategoriesJson()) {
            const Json decoded = JsonText::parse(*stored);
            if (decoded.is_array()) {
                for (const Json& element : decoded) {
                    if (element.is_object() && element.contains("id"))
                        map[JsonText::text(element.at("id")).toStdString()] = element;
                }
            }
        }
    } catch (...) {
        log(QStringLiteral("Error decoding existing categories: ") + currentErrorText());
        map = Json::object();
    }
    return map;
}

// The stored list with the file's categories in it; none when that failed.
std::optional<CategoryMap> withImported(const CategoryStore& store, PreferenceStore& preferences,
                                        const std::vector<Json>& imported,
                                        const std::optional<QString>& defaultLabel) {
    try {
        CategoryMap map = storedMap(store);
        for (const Json& entry : imported) {
            // Only what the stored list's reader takes may replace or join a stored entry: one it
            // refused would hide every category, and the accounts in a replaced one.
            try {
                (void)CategoryData::fromJson(entry);
                map[JsonText::text(entry.at("id")).toStdString()] = entry;
            } catch (...) {
                log(QStringLiteral("Skipped a category of the file that cannot be read: ") +
                    currentErrorText());
            }
        }
        if (defaultLabel)
            preferences.setString(labelKey, *defaultLabel);
        return map;
    } catch (...) {
        log(QStringLiteral("Error in _importCategories: ") + currentErrorText());
        return std::nullopt;
    }
}

// Adds to the map the custom categories the accounts name that it lacks; true when it added any.
bool addMissing(CategoryMap& map, const QList<AuthCode>& codes) {
    Json collected = Json::object();
    for (const AuthCode& code : codes) {
        const AuthCodeCategory& category = code.category();
        if (category.isDefault() || !category.id().startsWith(AuthCodeCategory::customPrefix))
            continue;
        const QString rawId = category.id().mid(AuthCodeCategory::customPrefix.size());
        if (collected.contains(rawId.toStdString()))
            continue;
        Json entry = Json::object();
        entry["id"] = rawId.toStdString();
        entry["label"] = category.label().toStdString();
        entry["icon"] = category.icon().codePoint;
        if (category.customIconUrl())
            entry["customIconUrl"] = category.customIconUrl()->toStdString();
        collected[rawId.toStdString()] = std::move(entry);
        log(QStringLiteral("Found category in code: ID=") + rawId + QStringLiteral(", Label=") +
            category.label());
    }
    bool appended = false;
    for (const auto& item : collected.items()) {
        if (map.contains(item.key()))
            continue;
        log(QStringLiteral("Creating missing category: ") +
            QString::fromStdString(item.value().at("label").get<std::string>()) +
            QStringLiteral(" (ID: ") + QString::fromStdString(item.key()) + QStringLiteral(")"));
        map[item.key()] = item.value();
        appended = true;
    }
    return appended;
}
} // namespace

bool CategoryStore::isReadable(const nlohmann::ordered_json& entry) {
    try {
        (void)CategoryData::fromJson(entry);
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

QString CategoryStore::_idText(const nlohmann::ordered_json& entry) {
    const auto id = entry.is_object() ? entry.find("id") : entry.end();
    return id != entry.end() && id->is_string() ? QString::fromStdString(id->get<std::string>())
                                                : QString();
}

std::optional<QString> CategoryStore::customCategoriesJson(WrongType wrongType) const {
    return read(*_preferences, categoriesKey, wrongType);
}

std::optional<QString> CategoryStore::defaultLabel(WrongType wrongType) const {
    return read(*_preferences, labelKey, wrongType);
}

QList<CategoryData> CategoryStore::customCategories() const {
    QList<CategoryData> categories;
    for (const Json& element : _storedEntries()) {
        try {
            categories.append(CategoryData::fromJson(element));
        } catch (const FormatError& error) {
            log(QStringLiteral("Ignored a stored category that cannot be read: ") +
                error.message());
        }
    }
    return categories;
}

QList<nlohmann::ordered_json> CategoryStore::_storedEntries() const {
    const std::optional<QString> stored = customCategoriesJson();
    if (!stored)
        return {};
    // The entries are copied and written out recursively: a list nested without bound would
    // exhaust the stack.
    bool tooDeep = false;
    const auto decoded = Json::parse(
        stored->toStdString(),
        [&tooDeep](int depth, Json::parse_event_t, Json&) {
            tooDeep = tooDeep || depth > JsonText::maxDepth;
            return !tooDeep;
        },
        false);
    if (tooDeep)
        throw FormatError(QStringLiteral("The stored custom categories are nested too deeply"));
    if (decoded.is_discarded() || !decoded.is_array())
        throw FormatError(QStringLiteral("The stored custom categories are not a JSON array"));
    return {decoded.begin(), decoded.end()};
}

// Entries this version cannot read stay in the list as they are, after the ones it wrote, unless
// a category of the same id replaces them: a later version may read them, and nothing of the
// user's is dropped.
QFuture<void> CategoryStore::saveCustomCategories(const QList<CategoryData>& categories) {
    Json array = Json::array();
    QSet<QString> ids;
    for (const CategoryData& category : categories) {
        array.push_back(category.toJson());
        ids.insert(category.id());
    }
    for (const Json& element : _storedEntries()) {
        if (!isReadable(element) && !ids.contains(_idText(element)))
            array.push_back(element);
    }
    // No context object: the preference store may finish the write after whoever asked for it is
    // gone (at the latest when it is destroyed itself), and a continuation bound to a destroyed
    // object aborts. The copy of this view needs only the preference store, which is alive while
    // it finishes the write.
    return _preferences->setString(categoriesKey, QString::fromStdString(array.dump()))
        .then([store = *this] { AuthCodeCategoryCache::updateCache(store); });
}

int CategoryStore::setAsideUnreadable() {
    QList<Json> readable;
    QList<Json> unreadable;
    try {
        for (Json& entry : _storedEntries())
            (isReadable(entry) ? readable : unreadable).append(std::move(entry));
    } catch (const FormatError& error) {
        log(QStringLiteral("Stored categories left as they are: ") + error.message());
        return 0;
    }
    if (unreadable.isEmpty())
        return 0;
    // Both keys change in the same turn: one file write holds them.
    keepAside(unreadable);
    _preferences->setString(categoriesKey, listText(readable));
    log(QStringLiteral("Unreadable stored categories kept under %1: %2")
            .arg(setAsideKey)
            .arg(unreadable.size()));
    return static_cast<int>(unreadable.size());
}

void CategoryStore::keepAside(const QList<nlohmann::ordered_json>& entries) {
    if (entries.isEmpty())
        return;
    QList<Json> kept = _setAsideEntries();
    for (const Json& entry : entries) {
        if (!kept.contains(entry))
            kept.append(entry);
    }
    _storeSetAside(kept);
}

int CategoryStore::setAsideCount() const {
    return static_cast<int>(_setAsideEntries().size());
}

CategoryStore::Restored CategoryStore::restoreSetAside() {
    Restored restored;
    QList<CategoryData> categories = customCategories();
    QSet<QString> ids;
    for (const CategoryData& category : categories)
        ids.insert(category.id());
    QList<Json> stillAside;
    for (const Json& entry : _setAsideEntries()) {
        try {
            const CategoryData category = CategoryData::fromJson(entry);
            if (!ids.contains(category.id())) {
                categories.append(category);
                ids.insert(category.id());
                ++restored.categories;
            }
        } catch (const FormatError& error) {
            restored.failure = error.message();
            stillAside.append(entry);
        }
    }
    if (stillAside.size() == setAsideCount())
        return restored;
    // Both keys change in the same turn: one file write holds them.
    (void)saveCustomCategories(categories);
    _storeSetAside(stillAside);
    return restored;
}

QList<nlohmann::ordered_json> CategoryStore::_setAsideEntries() const {
    const std::optional<QString> stored = StoredPreference::readString(*_preferences, setAsideKey);
    if (!stored)
        return {};
    try {
        const Json list = JsonText::parse(*stored);
        if (list.is_array())
            return {list.begin(), list.end()};
    } catch (const FormatError&) {
    }
    // Never this program's own writing: kept whole, as one entry.
    return {Json(stored->toStdString())};
}

void CategoryStore::_storeSetAside(const QList<nlohmann::ordered_json>& entries) {
    if (entries.isEmpty())
        _preferences->remove(setAsideKey);
    else
        _preferences->setString(setAsideKey, listText(entries));
}

QFuture<void> CategoryStore::saveDefaultLabel(const QString& label) {
    return _preferences->setString(labelKey, label).then([store = *this] {
        AuthCodeCategoryCache::updateCache(store);
    });
}

void CategoryStore::mergeImported(const BackupContents& contents) {
    std::optional<CategoryMap> fromFile;
    if (contents.categories) {
        try {
            fromFile =
                withImported(*this, *_preferences, *contents.categories, contents.defaultLabel);
            log(QStringLiteral("Imported categories: %1").arg(fromFile ? fromFile->size() : 0));
        } catch (...) {
            log(QStringLiteral("Error importing categories: ") + currentErrorText());
            fromFile.reset();
        }
    }
    try {
        CategoryMap merged = fromFile.value_or(Json::object());
        bool appended = false;
        try {
            if (!contents.codes.isEmpty()) {
                CategoryMap withMissing = fromFile ? *fromFile : storedMap(*this);
                if (addMissing(withMissing, contents.codes)) {
                    merged = std::move(withMissing);
                    appended = true;
                }
            }
        } catch (...) {
            log(QStringLiteral("Error ensuring categories exist: ") + currentErrorText());
        }
        // One write for the file's list and the categories its accounts needed. The import goes
        // on before the file is written; a failed write is still reported.
        if (fromFile || appended) {
            QFuture<void> written = _preferences->setString(categoriesKey, arrayText(merged));
            if (appended) {
                written.onFailed([](const AppError& error) {
                    log(QStringLiteral("Error ensuring categories exist: ") + error.text());
                });
            }
        }
        AuthCodeCategoryCache::updateCache(*this);
    } catch (...) {
        log(QStringLiteral("Warning: Error during category creation: ") + currentErrorText());
    }
}
