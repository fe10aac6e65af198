#pragma once

#include "domain/auth_code.h"
#include "domain/category.h"

#include <QList>
#include <optional>
#include <utility>

// Which accounts belong to which category, by the account's category id.
class CategoryFilter {
public:
    // No category selected: the list itself, shared, not copied.
    [[nodiscard]] static QList<AuthCode> filtered(const QList<AuthCode>& codes,
                                                  const std::optional<Category>& selected);
    // One entry per category, in the given order, 0 where no account matches. Accounts of a
    // category that no longer exists count nowhere.
    [[nodiscard]] static QList<std::pair<Category, int>> counts(const QList<AuthCode>& codes,
                                                                const QList<Category>& categories);
};
