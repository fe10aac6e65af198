#pragma once

#include "domain/category.h"

#include <QList>
#include <utility>

class AllCategories;
class AuthCodesController;

// How many accounts each category holds, over all accounts whatever the filter; counted when
// asked, so a refresh of the codes costs nothing here.
class CategoryCounts {
public:
    CategoryCounts(const AuthCodesController& codes, const AllCategories& categories)
        : _codes(codes)
        , _categories(categories) {}

    [[nodiscard]] QList<std::pair<Category, int>> value() const;
    // 0 for a category that is not offered.
    [[nodiscard]] int countOf(const Category& category) const;

private:
    const AuthCodesController& _codes;
    const AllCategories& _categories;
};
