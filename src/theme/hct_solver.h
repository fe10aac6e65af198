#pragma once

#include "theme/color_math.h"

#include <QtGlobal>

#include <optional>
#include <utility>

// Finds the sRGB colour with a given CAM16 hue and chroma and L* tone. When the chroma is out of
// gamut at that hue and tone, the answer is the most chromatic in-gamut colour that keeps both.
class HctSolver {
public:
    [[nodiscard]] static quint32 solveToArgb(double hueDegrees, double chroma, double lstar);

private:
    using Segment = std::pair<ColorMath::Vec3, ColorMath::Vec3>;

    [[nodiscard]] static std::optional<quint32> _solveByLightness(double hueRadians, double chroma,
                                                                  double y);
    [[nodiscard]] static ColorMath::Vec3 _gamutBoundary(double y, double hueRadians);
    [[nodiscard]] static Segment _boundarySegment(double y, double hueRadians);
    [[nodiscard]] static std::optional<ColorMath::Vec3> _cubeEdgePoint(double y, int edge);
    static void _narrowAlongAxis(Segment& segment, double& leftHue, std::size_t axis,
                                 double hueRadians);
    [[nodiscard]] static double _hueOf(const ColorMath::Vec3& linearRgb);
};
