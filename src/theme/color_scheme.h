/*
 * A value type holding one opaque ARGB colour per scheme role plus the light/dark flag. tonalSpot
 * fills it. The implicit default constructor gives a scheme with every colour 0 and isDark false.
 * Every named accessor goes through color(), which indexes the array by the role's integer value.
 * Two schemes compare equal only when all colours and the flag match.
 */
#pragma once

#include "theme/scheme_role.h"

#include <QtGlobal>

#include <array>

// The colours of every role of the application's theme, as opaque 32-bit ARGB values.
class ColorScheme {
public:
    // The Material "tonal spot" scheme at normal contrast: calm accents in the seed's hue (the
    // tertiary turned 60° from it), near-grey surfaces tinted with it. The seed's alpha is ignored.
    [[nodiscard]] static ColorScheme tonalSpot(quint32 seedArgb, bool dark);

    [[nodiscard]] bool isDark() const { return _dark; }
    // at() throws std::out_of_range for an index of schemeRoleCount or more, such as a role cast
    // from an out-of-range integer.
    [[nodiscard]] quint32 color(SchemeRole role) const {
        return _colors.at(static_cast<std::size_t>(role));
    }

    // Each named accessor below is shorthand for color() with the matching role.
    [[nodiscard]] quint32 primary() const { return color(SchemeRole::primary); }
    [[nodiscard]] quint32 onPrimary() const { return color(SchemeRole::onPrimary); }
    [[nodiscard]] quint32 primaryContainer() const { return color(SchemeRole::primaryContainer); }
    [[nodiscard]] quint32 onPrimaryContainer() const {
        return color(SchemeRole::onPrimaryContainer);
    }
    [[nodiscard]] quint32 secondary() const { return color(SchemeRole::secondary); }
    [[nodiscard]] quint32 onSecondary() const { return color(SchemeRole::onSecondary); }
    [[nodiscard]] quint32 secondaryContainer() const {
        return color(SchemeRole::secondaryContainer);
    }
    [[nodiscard]] quint32 onSecondaryContainer() const {
        return color(SchemeRole::onSecondaryContainer);
    }
    [[nodiscard]] quint32 tertiary() const { return color(SchemeRole::tertiary); }
    [[nodiscard]] quint32 onTertiary() const { return color(SchemeRole::onTertiary); }
    [[nodiscard]] quint32 tertiaryContainer() const { return color(SchemeRole::tertiaryContainer); }
    [[nodiscard]] quint32 onTertiaryContainer() const {
        return color(SchemeRole::onTertiaryContainer);
    }
    [[nodiscard]] quint32 error() const { return color(SchemeRole::error); }
    [[nodiscard]] quint32 onError() const { return color(SchemeRole::onError); }
    [[nodiscard]] quint32 errorContainer() const { return color(SchemeRole::errorContainer); }
    [[nodiscard]] quint32 onErrorContainer() const { return color(SchemeRole::onErrorContainer); }
    [[nodiscard]] quint32 background() const { return color(SchemeRole::background); }
    [[nodiscard]] quint32 onBackground() const { return color(SchemeRole::onBackground); }
    [[nodiscard]] quint32 surface() const { return color(SchemeRole::surface); }
    [[nodiscard]] quint32 onSurface() const { return color(SchemeRole::onSurface); }
    [[nodiscard]] quint32 surfaceVariant() const { return color(SchemeRole::surfaceVariant); }
    [[nodiscard]] quint32 onSurfaceVariant() const { return color(SchemeRole::onSurfaceVariant); }
    [[nodiscard]] quint32 outline() const { return color(SchemeRole::outline); }
    [[nodiscard]] quint32 outlineVariant() const { return color(SchemeRole::outlineVariant); }
    // Shadow and scrim both follow the neutral palette at tone 0 in light and dark schemes alike.
    [[nodiscard]] quint32 shadow() const { return color(SchemeRole::shadow); }
    [[nodiscard]] quint32 scrim() const { return color(SchemeRole::scrim); }
    [[nodiscard]] quint32 inverseSurface() const { return color(SchemeRole::inverseSurface); }
    [[nodiscard]] quint32 inverseOnSurface() const { return color(SchemeRole::inverseOnSurface); }
    [[nodiscard]] quint32 inversePrimary() const { return color(SchemeRole::inversePrimary); }
    // surfaceDim and surfaceBright are the backdrops accents and outlines are checked against, in
    // light and dark schemes respectively.
    [[nodiscard]] quint32 surfaceDim() const { return color(SchemeRole::surfaceDim); }
    [[nodiscard]] quint32 surfaceBright() const { return color(SchemeRole::surfaceBright); }
    [[nodiscard]] quint32 surfaceContainerLowest() const {
        return color(SchemeRole::surfaceContainerLowest);
    }
    [[nodiscard]] quint32 surfaceContainerLow() const {
        return color(SchemeRole::surfaceContainerLow);
    }
    [[nodiscard]] quint32 surfaceContainer() const { return color(SchemeRole::surfaceContainer); }
    [[nodiscard]] quint32 surfaceContainerHigh() const {
        return color(SchemeRole::surfaceContainerHigh);
    }
    [[nodiscard]] quint32 surfaceContainerHighest() const {
        return color(SchemeRole::surfaceContainerHighest);
    }
    // Takes the primary palette at primary's preferred tones but with no contrast rule, so it can
    // differ from primary() when primary's tone is moved to reach contrast.
    [[nodiscard]] quint32 surfaceTint() const { return color(SchemeRole::surfaceTint); }

    // Compares the colour array and the dark flag member by member.
    friend bool operator==(const ColorScheme&, const ColorScheme&) = default;

private:
    // Zero-initialised, so any role never written reads 0.
    std::array<quint32, schemeRoleCount> _colors{};
    bool _dark = false;
};
