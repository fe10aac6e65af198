#pragma once

#include <QtGlobal>

// CAM16 appearance correlates of an sRGB colour under the standard viewing conditions.
class Cam16 {
public:
    [[nodiscard]] static Cam16 fromArgb(quint32 argb);

    [[nodiscard]] double hue() const { return _hue; }
    [[nodiscard]] double chroma() const { return _chroma; }
    [[nodiscard]] double lightness() const { return _lightness; }

    // Nonlinear response compression of one adapted cone signal.
    [[nodiscard]] static double compressedResponse(double adapted);

private:
    Cam16(double hue, double chroma, double lightness)
        : _hue(hue)
        , _chroma(chroma)
        , _lightness(lightness) {}

    double _hue = 0.0; // degrees, [0, 360)
    double _chroma = 0.0;
    double _lightness = 0.0; // J
};
