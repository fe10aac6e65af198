#include "domain/auth_code_sorter.h"

#include <algorithm>

namespace {
template <typename Less>
QList<AuthCode> sortedCopy(const QList<AuthCode>& codes, Less less) {
    QList<AuthCode> copy = codes;
    std::stable_sort(copy.begin(), copy.end(), less);
    return copy;
}
} // namespace

QList<AuthCode> AuthCodeSorter::sorted(const QList<AuthCode>& codes, SortOption option) {
    switch (option) {
    case SortOption::alphabetical:
        return sortedCopy(codes, [](const AuthCode& a, const AuthCode& b) {
            return QString::compare(a.name(), b.name(), Qt::CaseSensitive) < 0;
        });
    case SortOption::recent:
        return sortedCopy(codes, [](const AuthCode& a, const AuthCode& b) {
            return QString::compare(a.id(), b.id(), Qt::CaseSensitive) > 0;
        });
    case SortOption::manual:
        break;
    }
    return codes;
}
