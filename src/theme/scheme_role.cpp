/*
 * Maps each SchemeRole to its text name through a table indexed by the enum's integer value, and
 * lists every role in enum order. Lookup is by position, so the table must follow the enum's
 * declaration order entry for entry.
 */
#include "theme/scheme_role.h"

namespace {

// Sized by schemeRoleCount; names.at throws std::out_of_range for a value past the end instead of
// reading beyond the table.
constexpr std::array<QLatin1StringView, schemeRoleCount> names{
    QLatin1StringView("primary"),
    QLatin1StringView("onPrimary"),
    QLatin1StringView("primaryContainer"),
    QLatin1StringView("onPrimaryContainer"),
    QLatin1StringView("secondary"),
    QLatin1StringView("onSecondary"),
    QLatin1StringView("secondaryContainer"),
    QLatin1StringView("onSecondaryContainer"),
    QLatin1StringView("tertiary"),
    QLatin1StringView("onTertiary"),
    QLatin1StringView("tertiaryContainer"),
    QLatin1StringView("onTertiaryContainer"),
    QLatin1StringView("error"),
    QLatin1StringView("onError"),
    QLatin1StringView("errorContainer"),
    QLatin1StringView("onErrorContainer"),
    QLatin1StringView("background"),
    QLatin1StringView("onBackground"),
    QLatin1StringView("surface"),
    QLatin1StringView("onSurface"),
    QLatin1StringView("surfaceVariant"),
    QLatin1StringView("onSurfaceVariant"),
    QLatin1StringView("outline"),
    QLatin1StringView("outlineVariant"),
    QLatin1StringView("shadow"),
    QLatin1StringView("scrim"),
    QLatin1StringView("inverseSurface"),
    QLatin1StringView("inverseOnSurface"),
    QLatin1StringView("inversePrimary"),
    QLatin1StringView("surfaceDim"),
    QLatin1StringView("surfaceBright"),
    QLatin1StringView("surfaceContainerLowest"),
    QLatin1StringView("surfaceContainerLow"),
    QLatin1StringView("surfaceContainer"),
    QLatin1StringView("surfaceContainerHigh"),
    QLatin1StringView("surfaceContainerHighest"),
    QLatin1StringView("surfaceTint"),
};

// Relies on the roles running from 0 to schemeRoleCount − 1 without gaps, which holds because no
// enumerator is given its own value.
std::array<SchemeRole, schemeRoleCount> enumerateRoles() {
    std::array<SchemeRole, schemeRoleCount> roles{};
    for (std::size_t i = 0; i < schemeRoleCount; ++i) {
        roles[i] = static_cast<SchemeRole>(i);
    }
    return roles;
}

} // namespace

QLatin1StringView schemeRoleName(SchemeRole role) {
    return names.at(static_cast<std::size_t>(role));
}

const std::array<SchemeRole, schemeRoleCount>& allSchemeRoles() {
    // Built once on first call, since a function-local static is initialised once even with
    // several threads. Callers may hold the returned reference for the program's life.
    static const std::array<SchemeRole, schemeRoleCount> roles = enumerateRoles();
    return roles;
}
