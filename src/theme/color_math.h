#pragma once

#include <QtGlobal>

#include <array>

// sRGB, CIE XYZ and CIE L* conversions under the D65 white point, shared by the colour-appearance
// code. Linear-light components and Y run from 0 to 100; 8-bit components from 0 to 255.
namespace ColorMath {

using Vec3 = std::array<double, 3>;
using Matrix3 = std::array<Vec3, 3>;

// Linear sRGB to XYZ, Y of white being 100.
inline constexpr Matrix3 linearSrgbToXyz{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

inline constexpr Vec3 whitePointD65{95.047, 100.0, 108.883};

[[nodiscard]] Vec3 multiply(const Matrix3& matrix, const Vec3& vector);
[[nodiscard]] Matrix3 multiply(const Matrix3& left, const Matrix3& right);
[[nodiscard]] Matrix3 inverse(const Matrix3& matrix);

// -1, 0 or 1.
[[nodiscard]] double signum(double value);
// Rounds halves up, towards positive infinity, whatever the sign.
[[nodiscard]] double roundHalfUp(double value);
// The angle brought into [0, 360).
[[nodiscard]] double sanitizeDegrees(double degrees);

// An 8-bit sRGB component (fractions allowed) to linear light.
[[nodiscard]] double linearized(double component);
// Linear light to an unrounded 8-bit sRGB component.
[[nodiscard]] double delinearized(double linear);

[[nodiscard]] Vec3 linearRgbFromArgb(quint32 argb);
// Opaque colour from linear light, each component rounded and clamped to 0..255.
[[nodiscard]] quint32 argbFromLinearRgb(const Vec3& linear);

[[nodiscard]] double yFromLstar(double lstar);
[[nodiscard]] double lstarFromY(double y);
[[nodiscard]] double lstarFromArgb(quint32 argb);
// The opaque grey of that lightness.
[[nodiscard]] quint32 argbFromLstar(double lstar);

} // namespace ColorMath
