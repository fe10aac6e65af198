#pragma once

#include "domain/category.h"
#include "state/derived_value.h"

#include <QList>

class CategoriesController;
class DefaultCategoryLabelNotifier;

// The categories the screens offer: the predefined one first, then the custom ones in order.
class AllCategories : public DerivedValue {
    Q_OBJECT
public:
    AllCategories(const CategoriesController& categories,
                  const DefaultCategoryLabelNotifier& defaultLabel, QObject* parent = nullptr);

    [[nodiscard]] const QList<Category>& value() const;

protected:
    bool recompute() override;

private:
    const CategoriesController& _categories;
    const DefaultCategoryLabelNotifier& _defaultLabel;
    QList<Category> _value;
};
