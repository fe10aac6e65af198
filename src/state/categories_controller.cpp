#include "state/categories_controller.h"

#include "domain/format_error.h"
#include "services/auth_code_category_cache.h"
#include "services/preference_store.h"
#include "services/storage_service.h"

#include <QPromise>
#include <nlohmann/json.hpp>

namespace {
const QString categoriesKey = QStringLiteral("custom_categories");
} // namespace

CategoriesController::CategoriesController(StorageService& storage, Clock clock, QObject* parent)
    : QObject(parent)
    , _storage(storage)
    , _clock(std::move(clock))
    , _state(_load()) {}

QList<CategoryData> CategoriesController::_load() const {
    const std::optional<QString> stored = _storage.preferences().getString(categoriesKey);
    if (!stored)
        return {};
    const auto decoded = nlohmann::json::parse(stored->toStdString(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_array())
        throw FormatError(QStringLiteral("The stored custom categories are not a JSON array"));
    QList<CategoryData> categories;
    for (const auto& element : decoded)
        categories.append(CategoryData::fromJson(element));
    return categories;
}

void CategoriesController::_setState(QList<CategoryData> categories) {
    _state = std::move(categories);
    emit stateChanged();
}

QFuture<void> CategoriesController::_save() {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const CategoryData& category : _state)
        array.push_back(category.toJson());
    PreferenceStore& preferences = _storage.preferences();
    // No context object: the store may finish the write after this controller is gone (at the
    // latest when it is destroyed itself), and a continuation bound to a destroyed object aborts.
    // The store that finishes the write is alive while the continuation runs.
    return preferences.setString(categoriesKey, QString::fromStdString(array.dump()))
        .then([&preferences] { AuthCodeCategoryCache::updateCache(preferences); });
}

QFuture<void> CategoriesController::addCategory(const QString& label, const IconGlyph& icon,
                                                const std::optional<QString>& customIconUrl) {
    QList<CategoryData> categories = _state;
    categories.append(CategoryData(QString::number(_clock()), label, icon, customIconUrl));
    _setState(std::move(categories));
    return _save();
}

QFuture<void>
CategoriesController::updateCategory(const QString& id, const QString& label, const IconGlyph& icon,
                                     const std::optional<std::optional<QString>>& customIconUrl) {
    QList<CategoryData> categories = _state;
    for (CategoryData& category : categories) {
        if (category.id() == id)
            category =
                CategoryData(id, label, icon, customIconUrl.value_or(category.customIconUrl()));
    }
    _setState(std::move(categories));
    return _save();
}

QFuture<void> CategoriesController::deleteCategory(const QString& id) {
    QList<CategoryData> categories = _state;
    categories.removeIf([&](const CategoryData& category) { return category.id() == id; });
    _setState(std::move(categories));
    return _save();
}

QFuture<void> CategoriesController::refreshCategories() {
    // Like the other operations, a failure fails the returned future instead of escaping into
    // whichever event handler started the refresh.
    QPromise<void> promise;
    promise.start();
    try {
        _setState(_load());
        AuthCodeCategoryCache::updateCache(_storage.preferences());
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
    return promise.future();
}
