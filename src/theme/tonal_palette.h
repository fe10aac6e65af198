#pragma once

#include <QtGlobal>

// All tones of one hue at one chroma; tones whose chroma the gamut cannot hold get the most it can.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma)
        : _hue(hue)
        , _chroma(chroma) {}

    [[nodiscard]] double hue() const { return _hue; }
    [[nodiscard]] double chroma() const { return _chroma; }
    // The opaque colour of that tone, 0 (black) to 100 (white).
    [[nodiscard]] quint32 tone(double tone) const;

private:
    double _hue = 0.0;
    double _chroma = 0.0;
};
