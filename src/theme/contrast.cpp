/*
 * Implements WCAG contrast on L* tones. Tones are turned into Y (0..100), and the ratio is
 * (lighter Y + 5) / (darker Y + 5). lighter and darker invert that formula and add a margin. They
 * give nothing when the result leaves 0..100. foregroundTone compares both candidates and picks
 * one.
 */
#include "theme/contrast.h"

#include "theme/color_math.h"

#include <algorithm>
#include <cmath>

namespace {

// Added to a computed tone so that rounding to 8-bit sRGB keeps the ratio.
constexpr double toneMargin = 0.4;

} // namespace

double Contrast::ratioOfTones(double toneA, double toneB) {
    return _ratioOfLuminances(ColorMath::yFromLstar(std::clamp(toneA, 0.0, 100.0)),
                              ColorMath::yFromLstar(std::clamp(toneB, 0.0, 100.0)));
}

double Contrast::_ratioOfLuminances(double y1, double y2) {
    const double lighterY = std::max(y1, y2);
    // With equal values either choice gives ratio 1. Tones 100 and 0 give 105 / 5 = 21.
    const double darkerY = lighterY == y2 ? y1 : y2;
    return (lighterY + 5.0) / (darkerY + 5.0);
}

std::optional<double> Contrast::_toneInRange(double tone) {
    if (tone < 0.0 || tone > 100.0) {
        return std::nullopt;
    }
    return tone;
}

std::optional<double> Contrast::lighter(double tone, double ratio) {
    if (!_toneInRange(tone)) {
        return std::nullopt;
    }
    // Solves (Y' + 5) / (Y + 5) = ratio for Y'. Tone 50 (Y about 18.4) at 4.5 needs Y' about
    // 100.4, above white, so the result is nothing.
    const double lightY = ratio * (ColorMath::yFromLstar(tone) + 5.0) - 5.0;
    // The margin is added after converting back, pushing the tone further from the input. That
    // margin can push a tone just inside 100 out of range.
    return _toneInRange(ColorMath::lstarFromY(lightY) + toneMargin);
}

std::optional<double> Contrast::darker(double tone, double ratio) {
    if (!_toneInRange(tone)) {
        return std::nullopt;
    }
    const double darkY = (ColorMath::yFromLstar(tone) + 5.0) / ratio - 5.0;
    // Same example: tone 50 at 4.5 gives Y about 0.2, so L* about 1.85, minus the margin about
    // 1.45.
    return _toneInRange(ColorMath::lstarFromY(darkY) - toneMargin);
}

double Contrast::lighterOrWhite(double tone, double ratio) {
    return lighter(tone, ratio).value_or(100.0);
}

double Contrast::darkerOrBlack(double tone, double ratio) {
    return darker(tone, ratio).value_or(0.0);
}

bool Contrast::prefersLightForeground(double tone) {
    // Example: 59.5 rounds to 60, so it gives false; 59.4 rounds to 59, so it gives true.
    return ColorMath::roundHalfUp(tone) < 60.0;
}

double Contrast::foregroundTone(double backgroundTone, double ratio) {
    const double lighterTone = lighterOrWhite(backgroundTone, ratio);
    const double darkerTone = darkerOrBlack(backgroundTone, ratio);
    const double lighterRatio = ratioOfTones(lighterTone, backgroundTone);
    const double darkerRatio = ratioOfTones(darkerTone, backgroundTone);
    if (prefersLightForeground(backgroundTone)) {
        const bool bothShortByLittle = std::abs(lighterRatio - darkerRatio) < 0.1 &&
                                       lighterRatio < ratio && darkerRatio < ratio;
        // Tone 50 at 4.5: white reaches about 4.48, tone 1.45 about 4.54. White is short and
        // weaker, and the darker tone is not short, so the darker tone wins despite the light
        // preference.
        return lighterRatio >= ratio || lighterRatio >= darkerRatio || bothShortByLittle
                   ? lighterTone
                   : darkerTone;
    }
    return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darkerTone : lighterTone;
}
