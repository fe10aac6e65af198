#include "services/auth_code_category_cache.h"

#include "domain/category_registry.h"
#include "domain/error_text.h"
#include "services/log_categories.h"
#include "services/preference_store.h"
#include "services/stored_preference.h"

#include <exception>

namespace {
std::optional<QString> storedText(const PreferenceStore& store, const char* key) {
    return StoredPreference::readString(store, QString::fromLatin1(key));
}

void log(const QString& line) {
    qCDebug(lcCategories).noquote() << line;
}
} // namespace

void AuthCodeCategoryCache::initCache(const PreferenceStore& store) {
    if (CategoryRegistry::isInitialised())
        return;
    try {
        _rebuildFrom(store);
        CategoryRegistry::markInitialised();
        log(QStringLiteral("AuthCodeCategory cache initialized with %1 categories")
                .arg(CategoryRegistry::size()));
    } catch (...) {
        log(QStringLiteral("Error initializing AuthCodeCategory cache: ") +
            errorText(std::current_exception()));
    }
}

void AuthCodeCategoryCache::updateCache(const PreferenceStore& store) {
    try {
        _rebuildFrom(store);
        log(QStringLiteral("AuthCodeCategory cache updated with %1 categories")
                .arg(CategoryRegistry::size()));
    } catch (...) {
        log(QStringLiteral("Error updating AuthCodeCategory cache: ") +
            errorText(std::current_exception()));
    }
}

void AuthCodeCategoryCache::_rebuildFrom(const PreferenceStore& store) {
    CategoryRegistry::rebuild(storedText(store, defaultCategoryLabelKey),
                              storedText(store, customCategoriesKey));
}
