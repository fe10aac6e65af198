#pragma once

#include "domain/search_field.h"

#include <QString>
#include <optional>

// The account search: a query matches when the compared text contains it, ignoring case. The
// query is taken as typed, so one of only spaces matches names that contain those spaces.
class AuthCodeSearch {
public:
    [[nodiscard]] static bool matches(const QString& name, const QString& currentCode,
                                      const QString& query, SearchField field);
    [[nodiscard]] static QString fieldName(SearchField field);
    // The reverse of fieldName; anything else is none.
    [[nodiscard]] static std::optional<SearchField> fieldFromName(const QString& name);
};
