/*
 * Converts an ARGB colour to CAM16 hue, chroma and lightness J under
 * ViewingConditions::standard(). The colour passes through linear sRGB, XYZ and cone space, then
 * through per-cone adaptation and compression. Opponent red-green and yellow-blue signals give the
 * hue. The achromatic response, relative to white, gives J, and chroma follows from the opponent
 * magnitude and J.
 */
#include "theme/cam16.h"

#include "theme/color_math.h"
#include "theme/viewing_conditions.h"

#include <cmath>
#include <numbers>

namespace {

// atan2 yields -180..180 degrees; negatives move up a full turn, so -90 becomes 270.
double hueDegrees(double a, double b) {
    const double degrees = std::atan2(b, a) * 180.0 / std::numbers::pi;
    if (degrees < 0.0) {
        return degrees + 360.0;
    }
    return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

// Eccentricity factor e_t; hues below 20.14° count from the far side of the circle.
double eccentricity(double hue) {
    const double unwrapped = hue < 20.14 ? hue + 360.0 : hue;
    return 0.25 * (std::cos(unwrapped * std::numbers::pi / 180.0 + 2.0) + 3.8);
}

} // namespace

double Cam16::compressedResponse(double adapted) {
    // The power is taken of the magnitude and the sign restored afterwards, since pow of a
    // negative base with exponent 0.42 gives NaN.
    const double scaled = std::pow(std::abs(adapted), 0.42);
    return ColorMath::signum(adapted) * 400.0 * scaled / (scaled + 27.13);
}

Cam16 Cam16::fromArgb(quint32 argb) {
    const ViewingConditions& vc = ViewingConditions::standard();
    const ColorMath::Vec3 xyz =
        ColorMath::multiply(ColorMath::linearSrgbToXyz, ColorMath::linearRgbFromArgb(argb));
    const ColorMath::Vec3 cone = ColorMath::multiply(ViewingConditions::xyzToCone, xyz);

    ColorMath::Vec3 response{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Each cone signal is scaled by its adaptation gain and the luminance adaptation, over
        // 100, before compression.
        response[i] =
            compressedResponse(vc.luminanceAdaptation * (vc.adaptationGains[i] * cone[i]) / 100.0);
    }
    const auto [r, g, b] = response;
    const double redGreen = (11.0 * r + -12.0 * g + b) / 11.0;
    const double yellowBlue = (r + g - 2.0 * b) / 9.0;
    const double hue = hueDegrees(redGreen, yellowBlue);

    const double achromatic = (40.0 * r + 20.0 * g + b) / 20.0 * vc.backgroundInduction;
    const double lightness =
        100.0 * std::pow(achromatic / vc.achromaticWhite, vc.surroundExponent * vc.baseExponent);

    const double magnitudeScale = (20.0 * r + 20.0 * g + 21.0 * b) / 20.0;
    const double p1 =
        (50000.0 / 13.0) * eccentricity(hue) * vc.chromaticInduction * vc.backgroundInduction;
    const double t =
        p1 * std::sqrt(redGreen * redGreen + yellowBlue * yellowBlue) / (magnitudeScale + 0.305);
    const double alpha =
        std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.backgroundRatio), 0.73);
    // Chroma is alpha times the square root of J/100. Black gives zero responses, so J, t and the
    // chroma are all 0, and atan2(0, 0) gives hue 0.
    return {hue, alpha * std::sqrt(lightness / 100.0), lightness};
}
