/*
 * Resolves a role's tone from its DynamicColor rule and the dark flag. argb then reads the ARGB at
 * that tone from the role's palette.
 */
#include "theme/dynamic_scheme.h"

#include "theme/contrast.h"

double DynamicScheme::tone(SchemeRole role) const {
    const DynamicColor& color = DynamicColor::of(role);
    const double preferred = _dark ? color.darkTone : color.lightTone;
    if (!color.backdrop) {
        return preferred;
    }
    const DynamicColor::Backdrop& backdrop = *color.backdrop;
    // The backdrop's own tone is resolved first. Example: onPrimary resolves primary, which
    // resolves surfaceDim. In the table every such chain ends at a role with no backdrop.
    const double backdropTone = tone(_dark ? backdrop.dark : backdrop.light);
    // Example: light primary keeps 40 against surfaceDim 87, since (70.0 + 5) / (11.3 + 5) is
    // about 4.6, at least 4.5. A shortfall moves the tone to foregroundTone's choice.
    return Contrast::ratioOfTones(backdropTone, preferred) >= backdrop.minContrast
               ? preferred
               : Contrast::foregroundTone(backdropTone, backdrop.minContrast);
}

quint32 DynamicScheme::argb(SchemeRole role) const {
    return _palette(DynamicColor::of(role).palette).tone(tone(role));
}

const TonalPalette& DynamicScheme::_palette(SchemePalette palette) const {
    switch (palette) {
    case SchemePalette::primary:
        return _palettes.primary;
    case SchemePalette::secondary:
        return _palettes.secondary;
    case SchemePalette::tertiary:
        return _palettes.tertiary;
    case SchemePalette::neutral:
        return _palettes.neutral;
    case SchemePalette::neutralVariant:
        return _palettes.neutralVariant;
    case SchemePalette::error:
        return _palettes.error;
    }
    // Reached only by a value outside the six enumerators.
    Q_UNREACHABLE();
}
