#pragma once

#include "domain/category.h"
#include "state/derived_value.h"

#include <QList>
#include <utility>

class AllCategories;
class SortedAuthCodes;

// How many accounts each category holds, over all accounts whatever the filter.
class CategoryCounts : public DerivedValue {
    Q_OBJECT
public:
    CategoryCounts(const SortedAuthCodes& sorted, const AllCategories& categories,
                   QObject* parent = nullptr);

    [[nodiscard]] const QList<std::pair<Category, int>>& value() const;
    // 0 for a category that is not offered.
    [[nodiscard]] int countOf(const Category& category) const;

protected:
    bool recompute() override;

private:
    const SortedAuthCodes& _sorted;
    const AllCategories& _categories;
    QList<std::pair<Category, int>> _value;
};
