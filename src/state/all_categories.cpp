/*
 * Builds the categories the screens offer from the categories controller and the default-label
 * notifier. It recomputes on either one's stateChanged and emits changed only when the result
 * differs.
 */
#include "state/all_categories.h"

#include "state/categories_controller.h"
#include "state/default_category_label_notifier.h"

AllCategories::AllCategories(const CategoriesController& categories,
                             const DefaultCategoryLabelNotifier& defaultLabel, QObject* parent)
    : QObject(parent)
    , _categories(categories)
    , _defaultLabel(defaultLabel) {
    connect(&categories, &CategoriesController::stateChanged, this, &AllCategories::_recompute);
    connect(&defaultLabel, &DefaultCategoryLabelNotifier::stateChanged, this,
            &AllCategories::_recompute);
    // The first run always assigns, since _value starts empty; nothing is connected yet to receive
    // that changed.
    _recompute();
}

void AllCategories::_recompute() {
    QList<Category> all{Category::predefined(AuthCodeCategory::withLabel(_defaultLabel.state()))};
    for (const CategoryData& custom : _categories.state())
        all.append(Category::customCategory(custom));
    // The predefined category compares by id only, so a new label must be checked apart.
    const bool sameLabel = !_value.isEmpty() && _value.first().label() == all.first().label();
    if (all == _value && sameLabel)
        return;
    _value = std::move(all);
    emit changed();
}
