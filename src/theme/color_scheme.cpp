/*
 * Builds a tonal spot ColorScheme. The seed's HCT hue sets six tonal palettes, DynamicScheme
 * resolves each role's tone from them, and the resulting colours are stored by role.
 */
#include "theme/color_scheme.h"

#include "theme/color_math.h"
#include "theme/dynamic_scheme.h"
#include "theme/hct.h"

namespace {

// The error palette is the same red for every seed.
constexpr double errorHue = 25.0;
constexpr double errorChroma = 84.0;

// The chromas are fixed whatever the seed's chroma. The tertiary hue wraps, so a seed hue of 330
// gives 30.
DynamicScheme::Palettes tonalSpotPalettes(double seedHue) {
    return {
        .primary = TonalPalette(seedHue, 36.0),
        .secondary = TonalPalette(seedHue, 16.0),
        .tertiary = TonalPalette(ColorMath::sanitizeDegrees(seedHue + 60.0), 24.0),
        .neutral = TonalPalette(seedHue, 6.0),
        .neutralVariant = TonalPalette(seedHue, 8.0),
        .error = TonalPalette(errorHue, errorChroma),
    };
}

} // namespace

ColorScheme ColorScheme::tonalSpot(quint32 seedArgb, bool dark) {
    const DynamicScheme scheme(tonalSpotPalettes(Hct::fromArgb(seedArgb).hue()), dark);
    ColorScheme result;
    result._dark = dark;
    // Each role is stored at the index of its enum value, the same index color() reads.
    for (const SchemeRole role : allSchemeRoles()) {
        result._colors.at(static_cast<std::size_t>(role)) = scheme.argb(role);
    }
    return result;
}
