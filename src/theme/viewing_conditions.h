#pragma once

#include "theme/color_math.h"

// The surround in which CAM16 appearance values are judged, with the factors derived from it.
struct ViewingConditions {
    double backgroundRatio = 0.0;         // n: background Y over white Y
    double achromaticWhite = 0.0;         // A_w
    double backgroundInduction = 0.0;     // N_bb, equal to N_cb
    double surroundExponent = 0.0;        // c
    double chromaticInduction = 0.0;      // N_c
    ColorMath::Vec3 adaptationGains{};    // D-weighted per-cone gains of the von Kries step
    double luminanceAdaptation = 0.0;     // F_L
    double luminanceAdaptationRoot = 0.0; // F_L^0.25
    double baseExponent = 0.0;            // z

    // Cone responses (CAT16) from XYZ.
    static constexpr ColorMath::Matrix3 xyzToCone{{
        {0.401288, 0.650173, -0.051461},
        {-0.250268, 1.204414, 0.045854},
        {-0.002079, 0.048952, 0.953127},
    }};

    // sRGB on a display in an average surround: D65 white, mid-grey (L* 50) background, adapting
    // luminance that of that grey at 200/π cd/m² white, illuminant not discounted.
    [[nodiscard]] static const ViewingConditions& standard();
};
