/*
 * Builds, on first use, a table mapping each SchemeRole to its DynamicColor rule: palette, light
 * and dark tones, and an optional backdrop with a minimum contrast. Neutral roles are added first,
 * then the accent groups. A role never set keeps the default rule: neutral palette, tone 0 in both
 * modes, no backdrop.
 */
#include "theme/dynamic_color.h"

#include <array>

namespace {

using Table = std::array<DynamicColor, schemeRoleCount>;
using Backdrop = DynamicColor::Backdrop;

// Contrast targets at normal contrast (WCAG ratios).
constexpr double textContrast = 7.0;
constexpr double accentContrast = 4.5;
constexpr double containerTextContrast = 4.5;
constexpr double largeTextContrast = 3.0;
constexpr double outlineContrast = 3.0;
// Any ratio is at least 1, so a role with this target always keeps its preferred tone.
constexpr double noContrast = 1.0;

// Accents and outlines sit on the most contrasting surface container: the dimmest one in a light
// scheme, the brightest one in a dark scheme.
constexpr Backdrop onHighestSurface(double minContrast) {
    // Maps to Backdrop's light and dark fields in that order.
    return {SchemeRole::surfaceDim, SchemeRole::surfaceBright, minContrast};
}

constexpr Backdrop on(SchemeRole role, double minContrast) {
    // The same backdrop role in both modes.
    return {role, role, minContrast};
}

void set(Table& table, SchemeRole role, DynamicColor color) {
    // operator[] does no bounds check; the index is the enum's integer value.
    table[static_cast<std::size_t>(role)] = color;
}

// Surfaces take fixed tones with no backdrop; content roles are checked against their own surface
// or against surfaceDim/surfaceBright.
void addNeutrals(Table& table) {
    using enum SchemeRole;
    constexpr auto neutral = SchemePalette::neutral;
    constexpr auto variant = SchemePalette::neutralVariant;
    set(table, background, {neutral, 98, 6, {}});
    set(table, onBackground, {neutral, 10, 90, on(background, largeTextContrast)});
    set(table, surface, {neutral, 98, 6, {}});
    set(table, surfaceDim, {neutral, 87, 6, {}});
    set(table, surfaceBright, {neutral, 98, 24, {}});
    set(table, surfaceContainerLowest, {neutral, 100, 4, {}});
    set(table, surfaceContainerLow, {neutral, 96, 10, {}});
    set(table, surfaceContainer, {neutral, 94, 12, {}});
    set(table, surfaceContainerHigh, {neutral, 92, 17, {}});
    set(table, surfaceContainerHighest, {neutral, 90, 22, {}});
    set(table, onSurface, {neutral, 10, 90, onHighestSurface(textContrast)});
    set(table, surfaceVariant, {variant, 90, 30, {}});
    set(table, onSurfaceVariant, {variant, 30, 80, onHighestSurface(accentContrast)});
    set(table, inverseSurface, {neutral, 20, 90, {}});
    set(table, inverseOnSurface, {neutral, 95, 20, on(inverseSurface, textContrast)});
    set(table, outline, {variant, 50, 60, onHighestSurface(outlineContrast)});
    set(table, outlineVariant, {variant, 80, 30, onHighestSurface(noContrast)});
    set(table, shadow, {neutral, 0, 0, {}});
    set(table, scrim, {neutral, 0, 0, {}});
}

// An accent colour, its container and the content colours drawn on each.
void addAccentGroup(Table& table, SchemePalette palette, SchemeRole accent, SchemeRole onAccent,
                    SchemeRole container, SchemeRole onContainer) {
    set(table, accent, {palette, 40, 80, onHighestSurface(accentContrast)});
    set(table, onAccent, {palette, 100, 20, on(accent, textContrast)});
    set(table, container, {palette, 90, 30, onHighestSurface(noContrast)});
    set(table, onContainer, {palette, 30, 90, on(container, containerTextContrast)});
}

// Every group gets accent 40/80, content on it 100/20 at 7:1, container 90/30 and container
// content 30/90 at 4.5:1.
void addAccents(Table& table) {
    using enum SchemeRole;
    addAccentGroup(table, SchemePalette::primary, primary, onPrimary, primaryContainer,
                   onPrimaryContainer);
    addAccentGroup(table, SchemePalette::secondary, secondary, onSecondary, secondaryContainer,
                   onSecondaryContainer);
    addAccentGroup(table, SchemePalette::tertiary, tertiary, onTertiary, tertiaryContainer,
                   onTertiaryContainer);
    // The error palette comes from color_scheme.cpp at hue 25 and chroma 84, whatever the seed.
    addAccentGroup(table, SchemePalette::error, error, onError, errorContainer, onErrorContainer);
    set(table, inversePrimary,
        {SchemePalette::primary, 80, 40, on(inverseSurface, accentContrast)});
    set(table, surfaceTint, {SchemePalette::primary, 40, 80, {}});
}

Table makeTable() {
    Table table{};
    addNeutrals(table);
    addAccents(table);
    return table;
}

} // namespace

const DynamicColor& DynamicColor::of(SchemeRole role) {
    // Built once on the first call; C++ makes that initialisation thread-safe.
    static const Table table = makeTable();
    // at() throws std::out_of_range for an index outside the table.
    return table.at(static_cast<std::size_t>(role));
}
