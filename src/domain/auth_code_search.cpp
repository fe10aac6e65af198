/*
 * Matches accounts by searching the name and current code, both lower-cased, for the query as a
 * substring. Also gives each search field a text name and looks fields up by that name.
 */
#include "domain/auth_code_search.h"

bool AuthCodeSearch::matches(const QString& name, const QString& currentCode, const QString& query,
                             SearchField field) {
    // Both sides go through toLower, so "ABC" finds "xabcx". An empty query is contained in every
    // text, so it matches every account.
    const QString lowered = query.toLower();
    const bool inName = name.toLower().contains(lowered);
    const bool inCode = currentCode.toLower().contains(lowered);
    switch (field) {
    case SearchField::name:
        return inName;
    case SearchField::code:
        return inCode;
    case SearchField::all:
        return inName || inCode;
    }
    // Reached only for a value outside the enum's three members.
    return false;
}

QString AuthCodeSearch::fieldName(SearchField field) {
    switch (field) {
    case SearchField::name:
        return QStringLiteral("name");
    case SearchField::code:
        return QStringLiteral("code");
    case SearchField::all:
        break;
    }
    // all, and any value outside the listed cases, both map to "all".
    return QStringLiteral("all");
}

std::optional<SearchField> AuthCodeSearch::fieldFromName(const QString& name) {
    for (SearchField field : {SearchField::name, SearchField::code, SearchField::all}) {
        if (fieldName(field) == name)
            return field;
    }
    return std::nullopt;
}
