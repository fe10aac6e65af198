#pragma once

#include "domain/auth_code.h"
#include "domain/sort_option.h"

#include <QList>

// Orders the account list for display. The manual order is the list order itself.
class AuthCodeSorter {
public:
    // In manual order the given list is returned as it is (shared, not copied). Text compares
    // by plain UTF-16 code units: every upper-case letter before every lower-case one.
    [[nodiscard]] static QList<AuthCode> sorted(const QList<AuthCode>& codes, SortOption option);
    // Whether `a` goes strictly before `b` in that order; false for the manual order, where the
    // list's own positions decide.
    [[nodiscard]] static bool before(const AuthCode& a, const AuthCode& b, SortOption option);
};
