#include "state/category_counts.h"

#include "domain/category_filter.h"
#include "state/all_categories.h"
#include "state/sorted_auth_codes.h"

#include <algorithm>

CategoryCounts::CategoryCounts(const SortedAuthCodes& sorted, const AllCategories& categories,
                               QObject* parent)
    : DerivedValue(parent)
    , _sorted(sorted)
    , _categories(categories) {
    connect(&sorted, &SortedAuthCodes::invalidated, this, &CategoryCounts::invalidate);
    connect(&categories, &AllCategories::invalidated, this, &CategoryCounts::invalidate);
}

const QList<std::pair<Category, int>>& CategoryCounts::value() const {
    ensureFresh();
    return _value;
}

int CategoryCounts::countOf(const Category& category) const {
    for (const auto& [offered, count] : value()) {
        if (offered == category)
            return count;
    }
    return 0;
}

namespace {
// The predefined category compares by id only, so a renamed one must be told apart by its label.
bool sameCounts(const QList<std::pair<Category, int>>& a,
                const QList<std::pair<Category, int>>& b) {
    return a == b && std::equal(a.cbegin(), a.cend(), b.cbegin(), [](const auto& x, const auto& y) {
               return x.first.label() == y.first.label();
           });
}
} // namespace

bool CategoryCounts::recompute() {
    auto counts = CategoryFilter::counts(_sorted.value(), _categories.value());
    if (sameCounts(counts, _value))
        return false;
    _value = std::move(counts);
    return true;
}
