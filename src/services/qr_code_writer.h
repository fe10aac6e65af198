#pragma once

#include <QImage>
#include <QString>

// Draws a text (an account's link, an export link) as a QR code: error correction level M, which
// survives a smudged or partly covered screen, and the quiet zone of four modules scanners need.
class QrCodeWriter {
public:
    static constexpr int quietZoneModules = 4;

    // Modules along a side of the code for the text, quiet zone included: the smallest image side
    // that draws it. Throws like image().
    [[nodiscard]] static int moduleCount(const QString& text);

    // A square of exactly side × side pixels, black modules on white. Every module is the same
    // whole number of pixels, so edges stay sharp; pixels left over widen the quiet zone evenly.
    // Throws InvalidArgumentError for an empty text, one holding a NUL character or too long for
    // a QR code, and for a side smaller than moduleCount().
    [[nodiscard]] static QImage image(const QString& text, int side);
};
