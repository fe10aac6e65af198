#pragma once

#include <QLatin1StringView>

#include <array>

// The colour roles of a scheme that the screens use.
enum class SchemeRole {
    primary,
    onPrimary,
    primaryContainer,
    onPrimaryContainer,
    secondary,
    onSecondary,
    secondaryContainer,
    onSecondaryContainer,
    tertiary,
    onTertiary,
    tertiaryContainer,
    onTertiaryContainer,
    error,
    onError,
    errorContainer,
    onErrorContainer,
    background,
    onBackground,
    surface,
    onSurface,
    surfaceVariant,
    onSurfaceVariant,
    outline,
    outlineVariant,
    shadow,
    scrim,
    inverseSurface,
    inverseOnSurface,
    inversePrimary,
    surfaceDim,
    surfaceBright,
    surfaceContainerLowest,
    surfaceContainerLow,
    surfaceContainer,
    surfaceContainerHigh,
    surfaceContainerHighest,
    surfaceTint,
};

inline constexpr std::size_t schemeRoleCount =
    static_cast<std::size_t>(SchemeRole::surfaceTint) + 1;

// The role's name as written in code and QML: "primary", "onPrimaryContainer", ...
[[nodiscard]] QLatin1StringView schemeRoleName(SchemeRole role);
[[nodiscard]] const std::array<SchemeRole, schemeRoleCount>& allSchemeRoles();
