/*
 * Computes the CAM16 factors for the standard viewing conditions. makeStandard fills the fields in
 * dependency order, and standard() keeps the result in a function-local static that every caller
 * shares.
 */
#include "theme/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Gives surroundFactor = 0.8 + 2/10 = 1.0, the average entry, for which surroundExponentFor
// returns lerp(0.59, 0.69, 1.0) = 0.69.
constexpr double averageSurround = 2.0;

double lerp(double from, double to, double amount) {
    return (1.0 - amount) * from + amount * to;
}

double surroundExponentFor(double surroundFactor) {
    // Interpolates between the dim (0.9 → 0.59) and average (1.0 → 0.69) CIECAM table entries.
    return surroundFactor >= 0.9 ? lerp(0.59, 0.69, (surroundFactor - 0.9) * 10.0)
                                 : lerp(0.525, 0.59, (surroundFactor - 0.8) * 10.0);
}

double luminanceAdaptationFor(double adaptingLuminance) {
    // With k = 1/(5L + 1), the k⁴·L term dominates at low adapting luminance and the cube-root
    // term at high.
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4Complement = 1.0 - k4;
    return k4 * adaptingLuminance +
           0.1 * k4Complement * k4Complement * std::cbrt(5.0 * adaptingLuminance);
}

double postAdaptation(double component) {
    // The compression applied to the white's cone signals here; HctSolver inverts this same curve.
    return 400.0 * component / (component + 27.13);
}

ViewingConditions makeStandard() {
    const ColorMath::Vec3 white = ColorMath::whitePointD65;
    // L* 50 gives Y ≈ 18.4, so this is about 63.66 × 0.184 ≈ 11.7.
    const double adaptingLuminance =
        (200.0 / std::numbers::pi) * ColorMath::yFromLstar(50.0) / 100.0;
    const double backgroundLstar = 50.0;

    ViewingConditions conditions;
    const ColorMath::Vec3 whiteCone = ColorMath::multiply(ViewingConditions::xyzToCone, white);
    const double surroundFactor = 0.8 + averageSurround / 10.0;
    conditions.surroundExponent = surroundExponentFor(surroundFactor);
    conditions.chromaticInduction = surroundFactor;
    // Degree of adaptation D, clamped to 0..1. With factor 1.0 and adapting luminance near 11.7 it
    // comes to about 0.85.
    const double degree = std::clamp(
        surroundFactor * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0,
        1.0);
    for (std::size_t i = 0; i < 3; ++i) {
        // D = 1 would scale each cone so white reaches 100, and D = 0 leaves a gain of 1; values
        // in between blend the two.
        conditions.adaptationGains[i] = degree * (100.0 / whiteCone[i]) + 1.0 - degree;
    }
    conditions.luminanceAdaptation = luminanceAdaptationFor(adaptingLuminance);
    conditions.luminanceAdaptationRoot = std::pow(conditions.luminanceAdaptation, 0.25);
    // white[1] is the white's Y. This ratio n feeds the base exponent z and the induction factor
    // N_bb.
    conditions.backgroundRatio = ColorMath::yFromLstar(backgroundLstar) / white[1];
    conditions.baseExponent = 1.48 + std::sqrt(conditions.backgroundRatio);
    conditions.backgroundInduction = 0.725 / std::pow(conditions.backgroundRatio, 0.2);

    ColorMath::Vec3 adaptedWhite{};
    for (std::size_t i = 0; i < 3; ++i) {
        adaptedWhite[i] = postAdaptation(std::pow(
            conditions.luminanceAdaptation * conditions.adaptationGains[i] * whiteCone[i] / 100.0,
            0.42));
    }
    // The white's achromatic signal, weighted 2 : 1 : 0.05 across the cones and scaled by N_bb.
    conditions.achromaticWhite =
        (2.0 * adaptedWhite[0] + adaptedWhite[1] + 0.05 * adaptedWhite[2]) *
        conditions.backgroundInduction;
    return conditions;
}

} // namespace

const ViewingConditions& ViewingConditions::standard() {
    static const ViewingConditions conditions = makeStandard();
    return conditions;
}
