/*
 * Fills and refreshes the process-wide CategoryRegistry from a CategoryStore. initCache does its
 * work once: after the registry is marked initialised, later calls return at once, while
 * updateCache rebuilds on every call. Both log a failure through lcCategories instead of throwing
 * it. A failed initCache leaves the registry unmarked, so the next initCache tries again.
 */
#include "services/auth_code_category_cache.h"

#include "domain/category_registry.h"
#include "domain/error_text.h"
#include "services/category_store.h"
#include "services/log_categories.h"

#include <exception>

namespace {
void log(const QString& line) {
    qCDebug(lcCategories).noquote() << line;
}
} // namespace

void AuthCodeCategoryCache::initCache(const CategoryStore& store) {
    if (CategoryRegistry::isInitialised())
        return;
    try {
        _rebuildFrom(store);
        // Marked only after the rebuild succeeded; a throwing rebuild skips this line.
        CategoryRegistry::markInitialised();
        log(QStringLiteral("AuthCodeCategory cache initialized with %1 categories")
                .arg(CategoryRegistry::size()));
    } catch (...) {
        log(QStringLiteral("Error initializing AuthCodeCategory cache: ") +
            errorText(std::current_exception()));
    }
}

void AuthCodeCategoryCache::updateCache(const CategoryStore& store) {
    try {
        _rebuildFrom(store);
        log(QStringLiteral("AuthCodeCategory cache updated with %1 categories")
                .arg(CategoryRegistry::size()));
    } catch (...) {
        log(QStringLiteral("Error updating AuthCodeCategory cache: ") +
            errorText(std::current_exception()));
    }
}

void AuthCodeCategoryCache::_rebuildFrom(const CategoryStore& store) {
    constexpr auto lenient = CategoryStore::WrongType::ReadsAsAbsent;
    CategoryRegistry::rebuild(store.defaultLabel(lenient), store.customCategoriesJson(lenient));
}
