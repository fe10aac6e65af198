#pragma once

#include "domain/category.h"

#include <QList>
#include <QObject>

class CategoriesController;
class DefaultCategoryLabelNotifier;

// The categories the screens offer: the predefined one first, then the custom ones in order.
// Kept current as its inputs change; `changed` only when the offer differs.
class AllCategories : public QObject {
    Q_OBJECT
public:
    AllCategories(const CategoriesController& categories,
                  const DefaultCategoryLabelNotifier& defaultLabel, QObject* parent = nullptr);

    [[nodiscard]] const QList<Category>& value() const { return _value; }

signals:
    void changed();

private:
    void _recompute();

    const CategoriesController& _categories;
    const DefaultCategoryLabelNotifier& _defaultLabel;
    QList<Category> _value;
};
