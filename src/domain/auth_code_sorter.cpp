/*
 * Orders accounts for display with a stable sort, so accounts that compare equal keep their order
 * from the list.
 */
#include "domain/auth_code_sorter.h"

#include <algorithm>

QList<AuthCode> AuthCodeSorter::sorted(const QList<AuthCode>& codes, SortOption option) {
    if (option == SortOption::Manual)
        return codes;
    QList<AuthCode> copy = codes;
    std::stable_sort(copy.begin(), copy.end(), [option](const AuthCode& a, const AuthCode& b) {
        return before(a, b, option);
    });
    return copy;
}

bool AuthCodeSorter::before(const AuthCode& a, const AuthCode& b, SortOption option) {
    switch (option) {
    case SortOption::Alphabetical:
        return QString::compare(a.name(), b.name(), Qt::CaseSensitive) < 0;
    case SortOption::Recent:
        // Recent puts larger ids first, comparing them as text, so "9" goes before "10".
        return QString::compare(a.id(), b.id(), Qt::CaseSensitive) > 0;
    case SortOption::Manual:
        break;
    }
    // Returns false for manual order, so no account is ever placed before another.
    return false;
}
