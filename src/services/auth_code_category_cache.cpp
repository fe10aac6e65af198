#include "auth_code_category_cache.h"

#include "app_error.h"
#include "category_registry.h"
#include "preference_store.h"
#include "stored_preference.h"

#include <QDebug>
#include <exception>

namespace {
std::optional<QString> storedText(const PreferenceStore& store, const char* key) {
    return StoredPreference::readString(store, QString::fromLatin1(key));
}

QString textOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const AppError& error) {
        return error.text();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void log(const QString& line) {
    qDebug().noquote() << line;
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
            textOf(std::current_exception()));
    }
}

void AuthCodeCategoryCache::updateCache(const PreferenceStore& store) {
    try {
        _rebuildFrom(store);
        log(QStringLiteral("AuthCodeCategory cache updated with %1 categories")
                .arg(CategoryRegistry::size()));
    } catch (...) {
        log(QStringLiteral("Error updating AuthCodeCategory cache: ") +
            textOf(std::current_exception()));
    }
}

void AuthCodeCategoryCache::_rebuildFrom(const PreferenceStore& store) {
    CategoryRegistry::rebuild(storedText(store, defaultCategoryLabelKey),
                              storedText(store, customCategoriesKey));
}
