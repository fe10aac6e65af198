#pragma once

#include <QtGlobal>

// Colours the user chose (an account's colour) used for text and icons: kept as chosen where they
// are readable, else moved in tone only, so they still look like the chosen colour.
class LegibleColor {
public:
    // WCAG 2 contrast between two colours, 1 to 21; alpha is ignored.
    [[nodiscard]] static double ratio(quint32 argbA, quint32 argbB);
    // `top` drawn at the given opacity over the opaque `bottom`.
    [[nodiscard]] static quint32 over(quint32 top, double opacity, quint32 bottom);
    // The colour, or one of its hue and chroma (as far as the gamut allows) with the tone nearest
    // its own that reaches the ratio against the background; black or white when no tone of it
    // does. The alpha is kept.
    [[nodiscard]] static quint32 against(quint32 color, quint32 background, double ratio);
};
