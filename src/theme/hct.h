#pragma once

#include <QtGlobal>

// A colour as hue and chroma (from CAM16) and tone (CIE L*), tied to the sRGB colour it stands for.
class Hct {
public:
    [[nodiscard]] static Hct fromArgb(quint32 argb);
    // The sRGB colour nearest the request; chroma is lowered where the gamut ends.
    [[nodiscard]] static Hct from(double hue, double chroma, double tone);

    [[nodiscard]] double hue() const { return _hue; }
    [[nodiscard]] double chroma() const { return _chroma; }
    [[nodiscard]] double tone() const { return _tone; }
    [[nodiscard]] quint32 argb() const { return _argb; }

private:
    Hct() = default;

    double _hue = 0.0;
    double _chroma = 0.0;
    double _tone = 0.0;
    quint32 _argb = 0xFF000000;
};
