/*
 * Measures WCAG contrast through L* tone, blends colours channel by channel, and moves a colour's
 * tone until it reads against a background. against tries the colour itself first. Next it tries
 * the tone that Contrast gives on the colour's side of the background, then the tone on the other
 * side. From that tone it steps by toneStep, because the solved sRGB colour can round just short
 * of the ratio. Alpha is forced opaque for measuring, and every returned colour takes the input's
 * alpha back.
 */
#include "theme/legible_color.h"

#include "theme/color_math.h"
#include "theme/contrast.h"
#include "theme/hct.h"

#include <cmath>
#include <optional>

namespace {
// How far a tone moves each time rounding to 8 bits left the ratio just short.
constexpr double toneStep = 0.5;

quint32 withAlphaOf(quint32 rgb, quint32 alphaFrom) {
    return (alphaFrom & 0xFF000000U) | (rgb & 0x00FFFFFFU);
}
} // namespace

double LegibleColor::ratio(quint32 argbA, quint32 argbB) {
    return Contrast::ratioOfTones(ColorMath::lstarFromArgb(argbA | 0xFF000000U),
                                  ColorMath::lstarFromArgb(argbB | 0xFF000000U));
}

quint32 LegibleColor::over(quint32 top, double opacity, quint32 bottom) {
    // The result is always opaque. Each channel rounds to nearest, so 0xFF at opacity 0.5 over
    // 0x00 gives 127.5, which lround makes 0x80.
    quint32 mixed = 0xFF000000U;
    for (const int shift : {16, 8, 0}) {
        const double upper = (top >> shift) & 0xFFU;
        const double lower = (bottom >> shift) & 0xFFU;
        const auto channel =
            static_cast<quint32>(std::lround(upper * opacity + lower * (1 - opacity)));
        mixed |= channel << shift;
    }
    return mixed;
}

quint32 LegibleColor::against(quint32 color, quint32 background, double wanted) {
    if (ratio(color, background) >= wanted)
        return color;
    const Hct hct = Hct::fromArgb(color | 0xFF000000U);
    const double backgroundTone = ColorMath::lstarFromArgb(background | 0xFF000000U);
    // Away from the background on the side the colour already lies, if a tone there reaches it.
    const bool lighterFirst = hct.tone() > backgroundTone;
    std::optional<double> tone = lighterFirst ? Contrast::lighter(backgroundTone, wanted)
                                              : Contrast::darker(backgroundTone, wanted);
    if (!tone)
        tone = lighterFirst ? Contrast::darker(backgroundTone, wanted)
                            : Contrast::lighter(backgroundTone, wanted);
    // Neither side of the background reaches the ratio, so the choice falls to whichever of white
    // or black Contrast prefers for this background.
    if (!tone)
        return withAlphaOf(
            Contrast::prefersLightForeground(backgroundTone) ? 0xFFFFFFFFU : 0xFF000000U, color);
    const double direction = *tone > backgroundTone ? toneStep : -toneStep;
    // The walk moves away from the background and stops once t leaves 0..100, which is at most
    // about 200 steps.
    for (double t = *tone; t >= 0.0 && t <= 100.0; t += direction) {
        const quint32 moved = Hct::from(hct.hue(), hct.chroma(), t).argb();
        if (ratio(moved, background) >= wanted)
            return withAlphaOf(moved, color);
    }
    // The walk left the tone range, so the extreme in the walked direction is returned.
    return withAlphaOf(direction > 0 ? 0xFFFFFFFFU : 0xFF000000U, color);
}
