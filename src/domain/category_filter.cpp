/*
 * Narrows an account list to one category and counts accounts per category. Both functions ask
 * each Category whether it matches an account's category value, and neither changes its input.
 */
#include "domain/category_filter.h"

#include <algorithm>

QList<AuthCode> CategoryFilter::filtered(const QList<AuthCode>& codes,
                                         const std::optional<Category>& selected) {
    // An empty optional means no category is chosen, so every account is kept.
    if (!selected)
        return codes;
    QList<AuthCode> kept;
    for (const AuthCode& code : codes) {
        if (selected->matches(code.category()))
            kept.append(code);
    }
    return kept;
}

QList<std::pair<Category, int>> CategoryFilter::counts(const QList<AuthCode>& codes,
                                                       const QList<Category>& categories) {
    QList<std::pair<Category, int>> result;
    result.reserve(categories.size());
    for (const Category& category : categories) {
        // Each category scans the whole list. An account is counted under every category that
        // matches it, so the counts can add up to more than the list's size.
        const auto matching =
            std::count_if(codes.cbegin(), codes.cend(),
                          [&](const AuthCode& code) { return category.matches(code.category()); });
        result.append({category, static_cast<int>(matching)});
    }
    return result;
}
