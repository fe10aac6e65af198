/*
 * Implements ColorMath: 3×3 matrix products and inversion, rounding and angle helpers, the sRGB
 * transfer curve both ways, and CIE L* to and from Y. Linear light and Y use a 0..100 scale, and
 * 8-bit components use 0..255. lstarFromArgb and argbFromLstar chain these helpers end to end.
 */
#include "theme/color_math.h"

#include <algorithm>
#include <cmath>

namespace ColorMath {

namespace {

// CIE constants: ε = 216/24389 and κ = 24389/27, exact rationals of the L* definition.
constexpr double labEpsilon = 216.0 / 24389.0;
constexpr double labKappa = 24389.0 / 27.0;

// Above ε it takes the cube root, below it the linear segment. Example: t = 1 gives 1, so
// lstarFromY(100) is 100.
double labF(double t) {
    return t > labEpsilon ? std::pow(t, 1.0 / 3.0) : (labKappa * t + 16.0) / 116.0;
}

double labInverseF(double ft) {
    const double cube = ft * ft * ft;
    // At ft = 16/116 (L* 0) the cube falls below ε, so the linear branch returns exactly 0.
    return cube > labEpsilon ? cube : (116.0 * ft - 16.0) / labKappa;
}

quint32 channel(int component, int shift) {
    // Callers pass 0..255, so each shifted component fills only its own byte.
    return static_cast<quint32>(component) << shift;
}

int roundedComponent(double linear) {
    // Out-of-range light is clamped after rounding: negative linear values come out as 0, and
    // values above 100 come out as 255.
    return std::clamp(static_cast<int>(roundHalfUp(delinearized(linear))), 0, 255);
}

} // namespace

Vec3 multiply(const Matrix3& matrix, const Vec3& vector) {
    Vec3 result{};
    for (std::size_t row = 0; row < 3; ++row) {
        result[row] =
            matrix[row][0] * vector[0] + matrix[row][1] * vector[1] + matrix[row][2] * vector[2];
    }
    return result;
}

Matrix3 multiply(const Matrix3& left, const Matrix3& right) {
    Matrix3 result{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            result[row][column] = left[row][0] * right[0][column] +
                                  left[row][1] * right[1][column] + left[row][2] * right[2][column];
        }
    }
    return result;
}

// The result is the transposed cofactor matrix divided by the determinant, formed from the first
// row.
Matrix3 inverse(const Matrix3& m) {
    // Adjugate over determinant; the matrices inverted here are well conditioned.
    const Matrix3 cofactors{{
        {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[1][2] * m[2][0] - m[1][0] * m[2][2],
         m[1][0] * m[2][1] - m[1][1] * m[2][0]},
        {m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0],
         m[0][1] * m[2][0] - m[0][0] * m[2][1]},
        {m[0][1] * m[1][2] - m[0][2] * m[1][1], m[0][2] * m[1][0] - m[0][0] * m[1][2],
         m[0][0] * m[1][1] - m[0][1] * m[1][0]},
    }};
    const double determinant =
        m[0][0] * cofactors[0][0] + m[0][1] * cofactors[0][1] + m[0][2] * cofactors[0][2];
    Matrix3 result{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            result[row][column] = cofactors[column][row] / determinant;
        }
    }
    return result;
}

double signum(double value) {
    if (value < 0.0) {
        return -1.0;
    }
    return value > 0.0 ? 1.0 : 0.0;
}

double roundHalfUp(double value) {
    // Example: 2.5 gives 3 and -2.5 gives -2, since -2.5 - (-3) is 0.5.
    const double below = std::floor(value);
    return value - below >= 0.5 ? below + 1.0 : below;
}

double sanitizeDegrees(double degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330, and 720 becomes 0.
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

double linearized(double component) {
    const double normalized = component / 255.0;
    // At or below the threshold the curve is the linear segment, above it the power curve; the
    // result is scaled so 255 maps to 100.
    if (normalized <= 0.040449936) {
        return normalized / 12.92 * 100.0;
    }
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double delinearized(double linear) {
    const double normalized = linear / 100.0;
    // Inverse of linearized: the linear segment or power curve on 0..1, scaled back to 0..255
    // without rounding.
    const double encoded = normalized <= 0.0031308
                               ? normalized * 12.92
                               : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return encoded * 255.0;
}

Vec3 linearRgbFromArgb(quint32 argb) {
    // The alpha byte is ignored.
    return {linearized((argb >> 16) & 0xFF), linearized((argb >> 8) & 0xFF),
            linearized(argb & 0xFF)};
}

quint32 argbFromLinearRgb(const Vec3& linear) {
    // Alpha is always 255.
    return channel(255, 24) | channel(roundedComponent(linear[0]), 16) |
           channel(roundedComponent(linear[1]), 8) | channel(roundedComponent(linear[2]), 0);
}

double yFromLstar(double lstar) {
    return 100.0 * labInverseF((lstar + 16.0) / 116.0);
}

double lstarFromY(double y) {
    return labF(y / 100.0) * 116.0 - 16.0;
}

double lstarFromArgb(quint32 argb) {
    // Row 1 of the matrix gives Y, the luminance.
    return lstarFromY(multiply(linearSrgbToXyz, linearRgbFromArgb(argb))[1]);
}

quint32 argbFromLstar(double lstar) {
    const double y = yFromLstar(lstar);
    // Equal linear components make a neutral grey.
    return argbFromLinearRgb({y, y, y});
}

} // namespace ColorMath
