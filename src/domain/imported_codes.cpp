/*
 * Counts accounts outside the predefined category and moves those into a chosen one, keeping their
 * order.
 */
#include "domain/imported_codes.h"

#include <algorithm>

qsizetype ImportedCodes::outsideDefault(const QList<AuthCode>& codes) {
    return std::ranges::count_if(codes,
                                 [](const AuthCode& code) { return !code.category().isDefault(); });
}

QList<AuthCode> ImportedCodes::assignCategory(const QList<AuthCode>& codes,
                                              const AuthCodeCategory& category) {
    QList<AuthCode> assigned;
    assigned.reserve(codes.size());
    // Default-category accounts are appended unchanged; the others become copies given the new
    // category.
    for (const AuthCode& code : codes)
        assigned.append(code.category().isDefault() ? code : code.copyWith({.category = category}));
    return assigned;
}
