#include "state/all_categories.h"

#include "state/categories_controller.h"
#include "state/default_category_label_notifier.h"

AllCategories::AllCategories(const CategoriesController& categories,
                             const DefaultCategoryLabelNotifier& defaultLabel, QObject* parent)
    : DerivedValue(parent)
    , _categories(categories)
    , _defaultLabel(defaultLabel) {
    connect(&categories, &CategoriesController::stateChanged, this, &AllCategories::invalidate);
    connect(&defaultLabel, &DefaultCategoryLabelNotifier::stateChanged, this,
            &AllCategories::invalidate);
}

const QList<Category>& AllCategories::value() const {
    ensureFresh();
    return _value;
}

bool AllCategories::recompute() {
    QList<Category> all{Category::predefined(AuthCodeCategory::withLabel(_defaultLabel.state()))};
    for (const CategoryData& custom : _categories.state())
        all.append(Category::customCategory(custom));
    // The predefined category compares by id only, so a new label must be checked apart.
    const bool sameLabel = !_value.isEmpty() && _value.first().label() == all.first().label();
    if (all == _value && sameLabel)
        return false;
    _value = std::move(all);
    return true;
}
