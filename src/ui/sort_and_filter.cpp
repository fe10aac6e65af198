/*
 * Exposes the app scope's sort option, selected category and category list to QML. Reads and
 * writes go straight to those states, and their changed signals are forwarded. Chip ids are
 * matched against the current categories before any selection is set.
 */
#include "ui/sort_and_filter.h"

#include "state/all_categories.h"
#include "state/app_scope.h"
#include "state/selected_category_state.h"
#include "state/sort_option_state.h"
#include "ui/application.h"

namespace {
// A category's id is that of the account category it converts to, the same id an account carries.
QString idOf(const Category& category) {
    return category.toAuthCodeCategory().id();
}
} // namespace

SortAndFilter::SortAndFilter(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _sortOption(scope.currentSortOptionProvider())
    , _selected(scope.selectedCategoryProvider()) {
    connect(&_sortOption, &SortOptionState::changed, this, &SortAndFilter::sortOptionChanged);
    connect(&_selected, &SelectedCategoryState::changed, this,
            &SortAndFilter::selectedCategoryChanged);
    // If the category list cannot be provided, it stays null. categories() then returns an empty
    // list, and both category choosers do nothing, so only chooseAll has any effect.
    try {
        _categories = &scope.allCategoriesProvider();
        connect(_categories, &AllCategories::changed, this, &SortAndFilter::categoriesChanged);
    } catch (const std::exception&) {
        _categories = nullptr;
    }
}

SortOption SortAndFilter::sortOption() const {
    return _sortOption.value();
}

void SortAndFilter::setSortOption(SortOption option) {
    _sortOption.set(option);
}

QString SortAndFilter::selectedCategory() const {
    return _selected.categoryId();
}

QVariantList SortAndFilter::categories() const {
    QVariantList list;
    if (!_categories)
        return list;
    for (const Category& category : _categories->value()) {
        list.append(QVariantMap{{QStringLiteral("id"), idOf(category)},
                                {QStringLiteral("label"), category.label()},
                                {QStringLiteral("icon"), category.icon().codePoint}});
    }
    return list;
}

void SortAndFilter::chooseAll() {
    _selected.set(std::nullopt);
}

std::optional<Category> SortAndFilter::_categoryWithId(const QString& id) const {
    if (!_categories)
        return std::nullopt;
    for (const Category& category : _categories->value()) {
        if (idOf(category) == id)
            return category;
    }
    return std::nullopt;
}

void SortAndFilter::chooseCategory(const QString& id) {
    const std::optional<Category> category = _categoryWithId(id);
    // Compares the whole selected category with the one found. Choosing the selected chip a second
    // time clears the selection, and an unknown id changes nothing.
    if (category)
        _selected.set(_selected.value() == category ? std::nullopt : category);
}

void SortAndFilter::selectCategory(const QString& id) {
    const std::optional<Category> category = _categoryWithId(id);
    if (category)
        _selected.set(category);
}

SortAndFilter* SortAndFilter::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).sortAndFilter();
}
