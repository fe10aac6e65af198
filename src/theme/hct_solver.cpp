/*
 * Turns a hue, chroma and L* into an sRGB colour by running CAM16 backwards under the standard
 * viewing conditions. solveToArgb answers greys directly, then tries Newton's method on CAM16
 * lightness J at the requested chroma. When that leaves the RGB cube, it falls back to the gamut
 * boundary. The plane of the wanted luminance cuts the cube in a polygon, and _boundarySegment
 * picks the polygon edge whose end hues enclose the target hue. _narrowAlongAxis then bisects that
 * edge one colour axis at a time. The matrices and planes all of this shares are built once, on
 * first use, by tables().
 */
#include "theme/hct_solver.h"

#include "theme/cam16.h"
#include "theme/viewing_conditions.h"

#include <cmath>
#include <numbers>
#include <vector>

using ColorMath::Matrix3;
using ColorMath::Vec3;

namespace {

constexpr double twoPi = std::numbers::pi * 2.0;

// Precomputed pieces of the forward model: linear sRGB straight to the scaled, discounted cone
// signals that the response compression takes, its inverse, and the linear-light values halfway
// between adjacent 8-bit codes (where rounding to 8 bits changes).
struct SolverTables {
    // Folds the RGB-to-XYZ, cone and adaptation steps into one matrix, so one multiply takes
    // linear RGB to the signals that the response compression expects.
    Matrix3 scaledDiscountFromLinearRgb{};
    Matrix3 linearRgbFromScaledDiscount{};
    std::vector<double> criticalPlanes;

    SolverTables() {
        const ViewingConditions& vc = ViewingConditions::standard();
        scaledDiscountFromLinearRgb =
            ColorMath::multiply(ViewingConditions::xyzToCone, ColorMath::linearSrgbToXyz);
        for (std::size_t row = 0; row < 3; ++row) {
            for (double& entry : scaledDiscountFromLinearRgb[row]) {
                // Row i is one cone; scaling it by that cone's gain and F_L/100 matches the
                // argument the white point gets in makeStandard, so colours and white pass through
                // the same path.
                entry = entry * vc.adaptationGains[row] * vc.luminanceAdaptation / 100.0;
            }
        }
        linearRgbFromScaledDiscount = ColorMath::inverse(scaledDiscountFromLinearRgb);
        // 256 codes have 255 boundaries between them; plane k separates code k from code k+1 and
        // sits at the linear value of code k + 0.5.
        criticalPlanes.reserve(255);
        for (int code = 0; code < 255; ++code) {
            criticalPlanes.push_back(ColorMath::linearized(code + 0.5));
        }
    }
};

const SolverTables& tables() {
    static const SolverTables instance;
    return instance;
}

// Row 1 of the RGB-to-XYZ matrix yields Y, the luminance that L* fixes and that both solving paths
// match.
const Vec3& luminanceWeights() {
    return ColorMath::linearSrgbToXyz[1];
}

double luminance(const Vec3& linearRgb) {
    const Vec3& k = luminanceWeights();
    return k[0] * linearRgb[0] + k[1] * linearRgb[1] + k[2] * linearRgb[2];
}

double sanitizeRadians(double angle) {
    // Adding 8π before fmod keeps the result in [0, 2π) for any angle down to -8π, since fmod of a
    // negative value stays negative.
    return std::fmod(angle + std::numbers::pi * 8.0, twoPi);
}

// True when going counter-clockwise from a, b comes before c.
bool inCyclicOrder(double a, double b, double c) {
    // Both differences are measured from a in [0, 2π), so this holds when b lies on the positive
    // arc from a to c.
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 lerpPoint(const Vec3& from, double amount, const Vec3& to) {
    return {from[0] + (to[0] - from[0]) * amount, from[1] + (to[1] - from[1]) * amount,
            from[2] + (to[2] - from[2]) * amount};
}

// The point of the segment whose coordinate on the axis equals the value.
Vec3 pointAtCoordinate(const Vec3& from, double coordinate, const Vec3& to, std::size_t axis) {
    // Divides by the segment's span on that axis; _narrowAlongAxis returns early when the two ends
    // are equal there, so this never divides by zero.
    return lerpPoint(from, (coordinate - from[axis]) / (to[axis] - from[axis]), to);
}

Vec3 midpoint(const Vec3& a, const Vec3& b) {
    return {(a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0};
}

double inverseCompressedResponse(double adapted) {
    const double magnitude = std::abs(adapted);
    // Undoes postAdaptation(pow(x, 0.42)) on the magnitude: x = (27.13·|a| / (400 −
    // |a|))^(1/0.42), with the sign restored afterwards. The max turns the negative base from |a|
    // > 400 into 0.
    const double base = std::max(0.0, 27.13 * magnitude / (400.0 - magnitude));
    return ColorMath::signum(adapted) * std::pow(base, 1.0 / 0.42);
}

bool anyBelowZero(const Vec3& v) {
    return v[0] < 0.0 || v[1] < 0.0 || v[2] < 0.0;
}

bool anyAboveWhite(const Vec3& v) {
    // A little headroom for rounding in the inverse model.
    return v[0] > 100.01 || v[1] > 100.01 || v[2] > 100.01;
}

// Linear light of the colour with the given CAM16 lightness J, chroma and hue.
Vec3 linearRgbFromJch(double j, double chroma, double hueRadians) {
    const ViewingConditions& vc = ViewingConditions::standard();
    // These viewing-condition factors depend only on the hue and on the standard conditions, not
    // on J or chroma.
    const double tScale = 1.0 / std::pow(1.64 - std::pow(0.29, vc.backgroundRatio), 0.73);
    const double eccentricity = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 =
        eccentricity * (50000.0 / 13.0) * vc.chromaticInduction * vc.backgroundInduction;
    const double hueSin = std::sin(hueRadians);
    const double hueCos = std::cos(hueRadians);

    const double jNormalized = j / 100.0;
    // Zero chroma or zero J gives alpha 0 and so a grey, without dividing by √0.
    const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
    const double t = std::pow(alpha * tScale, 1.0 / 0.9);
    // linearRgbFromJch recovers the colour's achromatic signal by scaling the white's achromatic
    // signal by a power of J/100.
    const double achromatic =
        vc.achromaticWhite * std::pow(jNormalized, 1.0 / vc.surroundExponent / vc.baseExponent);
    const double p2 = achromatic / vc.backgroundInduction;
    // gamma is the size of the opponent signals a and b along the hue direction.
    const double gamma =
        23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hueCos + 108.0 * t * hueSin);
    const double a = gamma * hueCos;
    const double b = gamma * hueSin;
    // Recombines the achromatic signal p2 and the opponent signals a and b into the three
    // post-adaptation responses. The compression and the combined matrix are undone next.
    const Vec3 response{(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
                        (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                        (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
    const Vec3 scaled{inverseCompressedResponse(response[0]),
                      inverseCompressedResponse(response[1]),
                      inverseCompressedResponse(response[2])};
    return ColorMath::multiply(tables().linearRgbFromScaledDiscount, scaled);
}

} // namespace

quint32 HctSolver::solveToArgb(double hueDegrees, double chroma, double lstar) {
    // At near-zero chroma, or at the black and white ends of L*, only greys are possible, so the
    // hue is ignored and the grey of that L* is returned.
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999) {
        return ColorMath::argbFromLstar(lstar);
    }
    const double hueRadians = ColorMath::sanitizeDegrees(hueDegrees) / 180.0 * std::numbers::pi;
    // Both paths work in luminance Y, which is what the requested L* pins down.
    const double y = ColorMath::yFromLstar(lstar);
    // Newton's answer keeps the requested chroma. Otherwise hue and Y are kept, and the chroma is
    // whatever the boundary of the gamut allows.
    if (const std::optional<quint32> exact = _solveByLightness(hueRadians, chroma, y)) {
        return *exact;
    }
    return ColorMath::argbFromLinearRgb(_gamutBoundary(y, hueRadians));
}

// Newton's method on J until the luminance matches; nothing when the colour leaves the gamut.
std::optional<quint32> HctSolver::_solveByLightness(double hueRadians, double chroma, double y) {
    constexpr int rounds = 5;
    // Starting guess J = 11√Y; for example, L* 50 gives Y ≈ 18.4, so J starts near 47.
    double j = std::sqrt(y) * 11.0;
    for (int round = 0; round < rounds; ++round) {
        const Vec3 linearRgb = linearRgbFromJch(j, chroma, hueRadians);
        // A negative channel means the colour is already outside the cube, so the boundary path
        // takes over.
        if (anyBelowZero(linearRgb)) {
            return std::nullopt;
        }
        const double fnj = luminance(linearRgb);
        if (fnj <= 0.0) {
            return std::nullopt;
        }
        // The point is accepted within 0.002 of Y, or in the fifth round whatever was reached.
        // Only an accepted point is checked against white.
        if (round == rounds - 1 || std::abs(fnj - y) < 0.002) {
            if (anyAboveWhite(linearRgb)) {
                return std::nullopt;
            }
            return ColorMath::argbFromLinearRgb(linearRgb);
        }
        // Y grows roughly with the square of J.
        j = j - (fnj - y) * j / (2.0 * fnj);
    }
    return std::nullopt;
}

double HctSolver::_hueOf(const Vec3& linearRgb) {
    // Follows the same forward path as Cam16 up to the opponent signals, giving the CAM16 hue in
    // radians from atan2, in (-π, π].
    const Vec3 scaled = ColorMath::multiply(tables().scaledDiscountFromLinearRgb, linearRgb);
    const double r = Cam16::compressedResponse(scaled[0]);
    const double g = Cam16::compressedResponse(scaled[1]);
    const double b = Cam16::compressedResponse(scaled[2]);
    return std::atan2((r + g - 2.0 * b) / 9.0, (11.0 * r + -12.0 * g + b) / 11.0);
}

// Where the plane of luminance y cuts one of the twelve edges of the RGB cube, if it does. Edges
// 0-3 run along red, 4-7 along green, 8-11 along blue.
std::optional<Vec3> HctSolver::_cubeEdgePoint(double y, int edge) {
    const Vec3& k = luminanceWeights();
    // Edge e runs along axis e/4, and e%4 sets the other two coordinates to 0 or 100. For example,
    // edge 6 runs along green, with blue (axis 2) = 100 and red (axis 0) = 0.
    const auto along = static_cast<std::size_t>(edge / 4);
    const double first = edge % 4 <= 1 ? 0.0 : 100.0;
    const double second = edge % 2 == 0 ? 0.0 : 100.0;
    Vec3 point{};
    point[(along + 1) % 3] = first;
    point[(along + 2) % 3] = second;
    double remaining = y;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (axis != along) {
            remaining -= point[axis] * k[axis];
        }
    }
    // Solves k·p = y for the free coordinate; a result outside 0..100 means the plane misses this
    // edge.
    point[along] = remaining / k[along];
    if (point[along] < 0.0 || point[along] > 100.0) {
        return std::nullopt;
    }
    return point;
}

// The two corners of the gamut's cross-section at luminance y whose hues enclose the target.
HctSolver::Segment HctSolver::_boundarySegment(double y, double hueRadians) {
    // segment.first and segment.second are the left and right corners, and their hues are kept in
    // leftHue and rightHue.
    Segment segment;
    double leftHue = 0.0;
    double rightHue = 0.0;
    bool initialized = false;
    // While uncut, only one corner is known, so the second corner is taken whatever its hue and
    // fixes the first arc.
    bool uncut = true;
    for (int edge = 0; edge < 12; ++edge) {
        const std::optional<Vec3> corner = _cubeEdgePoint(y, edge);
        if (!corner) {
            continue;
        }
        const double cornerHue = _hueOf(*corner);
        if (!initialized) {
            segment = {*corner, *corner};
            leftHue = rightHue = cornerHue;
            initialized = true;
            continue;
        }
        // A later corner counts only if its hue falls inside the current arc. It replaces the
        // right end when the target lies between left and it, and otherwise the left end, so the
        // arc shrinks around the target.
        if (uncut || inCyclicOrder(leftHue, cornerHue, rightHue)) {
            uncut = false;
            if (inCyclicOrder(leftHue, hueRadians, cornerHue)) {
                segment.second = *corner;
                rightHue = cornerHue;
            } else {
                segment.first = *corner;
                leftHue = cornerHue;
            }
        }
    }
    return segment;
}

// Bisects the segment on the axis, stepping only between critical planes so that the final
// point rounds to the 8-bit colour that is nearest the target hue.
void HctSolver::_narrowAlongAxis(Segment& segment, double& leftHue, std::size_t axis,
                                 double hueRadians) {
    auto& [left, right] = segment;
    if (left[axis] == right[axis]) {
        return;
    }
    // Plane k sits at code k + 0.5, so floor or ceil of code − 0.5 give the plane indices just
    // outside the span. For example, going up from code 10.2 to 20.7 gives planes 9 and 21.
    const double leftCode = ColorMath::delinearized(left[axis]);
    const double rightCode = ColorMath::delinearized(right[axis]);
    const bool ascending = left[axis] < right[axis];
    int leftPlane =
        static_cast<int>(ascending ? std::floor(leftCode - 0.5) : std::ceil(leftCode - 0.5));
    int rightPlane =
        static_cast<int>(ascending ? std::ceil(rightCode - 0.5) : std::floor(rightCode - 0.5));
    const std::vector<double>& planes = tables().criticalPlanes;
    // Eight halvings cover any span of up to 256 planes; the loop stops once the two plane indices
    // are adjacent.
    for (int step = 0; step < 8 && std::abs(rightPlane - leftPlane) > 1; ++step) {
        const int middlePlane = static_cast<int>(std::floor((leftPlane + rightPlane) / 2.0));
        const Vec3 middle =
            pointAtCoordinate(left, planes[static_cast<std::size_t>(middlePlane)], right, axis);
        const double middleHue = _hueOf(middle);
        // If the target lies between left and middle, middle becomes the right end. Otherwise
        // middle becomes the left end and leftHue follows it, so the next axis starts from the
        // correct hue.
        if (inCyclicOrder(leftHue, hueRadians, middleHue)) {
            right = middle;
            rightPlane = middlePlane;
        } else {
            left = middle;
            leftHue = middleHue;
            leftPlane = middlePlane;
        }
    }
}

Vec3 HctSolver::_gamutBoundary(double y, double hueRadians) {
    Segment segment = _boundarySegment(y, hueRadians);
    // leftHue is carried by reference through all three axes, because each axis may move the left
    // end.
    double leftHue = _hueOf(segment.first);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        _narrowAlongAxis(segment, leftHue, axis, hueRadians);
    }
    // Returns the midpoint of the narrowed segment as linear RGB; solveToArgb converts it to ARGB.
    return midpoint(segment.first, segment.second);
}
