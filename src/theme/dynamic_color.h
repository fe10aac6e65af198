#pragma once

#include "theme/scheme_role.h"

#include <optional>

// The tonal palettes a scheme is made of.
enum class SchemePalette { primary, secondary, tertiary, neutral, neutralVariant, error };

// How a role takes its colour from a scheme: a palette, a preferred tone for light and for dark
// schemes, and optionally the role it is drawn on, whose contrast it must reach.
struct DynamicColor {
    // The role underneath, which may differ between light and dark schemes.
    struct Backdrop {
        SchemeRole light = SchemeRole::surface;
        SchemeRole dark = SchemeRole::surface;
        double minContrast = 1.0;
    };

    SchemePalette palette = SchemePalette::neutral;
    double lightTone = 0.0;
    double darkTone = 0.0;
    std::optional<Backdrop> backdrop;

    // The rules of the tonal schemes at normal contrast. Accents and their containers (tones 40
    // and 90, or 80 and 30) already stand well apart there, so no rule has to push them apart.
    [[nodiscard]] static const DynamicColor& of(SchemeRole role);
};
