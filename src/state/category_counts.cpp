/*
 * Recomputes the counts from the current accounts and offered categories on every call; countOf
 * walks that list until it finds an equal category.
 */
#include "state/category_counts.h"

#include "domain/category_filter.h"
#include "state/all_categories.h"
#include "state/auth_codes_controller.h"

QList<std::pair<Category, int>> CategoryCounts::value() const {
    return CategoryFilter::counts(_codes.state(), _categories.value());
}

int CategoryCounts::countOf(const Category& category) const {
    for (const auto& [offered, count] : value()) {
        if (offered == category)
            return count;
    }
    return 0;
}
