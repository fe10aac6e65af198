#include "categories_controller.h"

#include "auth_code_category_cache.h"
#include "format_error.h"
#include "preference_store.h"
#include "storage_service.h"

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
    return preferences.setString(categoriesKey, QString::fromStdString(array.dump()))
        .then(this, [&preferences] { AuthCodeCategoryCache::updateCache(preferences); });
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
    _setState(_load());
    AuthCodeCategoryCache::updateCache(_storage.preferences());
    return QtFuture::makeReadyFuture();
}
