/*
 * Encodes a text with libqrencode and draws it into a square greyscale image. encode() checks the
 * text and builds the symbol, and withQuietZone() adds the margin on both sides, so both public
 * methods throw the same errors for a bad text.
 */
#include "services/qr_code_writer.h"

#include "domain/invalid_argument_error.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

using Symbol = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

// Messages name the problem, never the text: it may hold a secret.
Symbol encode(const QString& text) {
    if (text.isEmpty())
        throw InvalidArgumentError(QStringLiteral("There is no text to draw as a QR code."));
    if (text.contains(QChar(0)))
        throw InvalidArgumentError(QStringLiteral("A QR code cannot hold a NUL character."));
    const QByteArray utf8 = text.toUtf8();
    // The library picks numeric, alphanumeric and byte segments itself, keeping the case of
    // letters; the whole range of versions is allowed.
    errno = 0;
    Symbol symbol(QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1),
                  &QRcode_free);
    // Because errno was cleared just before the call, a null symbol with ERANGE means the text
    // fits no version; any other errno is reported by its message.
    if (!symbol) {
        if (errno == ERANGE) {
            throw InvalidArgumentError(
                QStringLiteral("The text is too long for a QR code (%1 bytes).").arg(utf8.size()));
        }
        throw InvalidArgumentError(QStringLiteral("The QR code could not be made: %1")
                                       .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    return symbol;
}

int withQuietZone(const QRcode& symbol) {
    return symbol.width + 2 * QrCodeWriter::quietZoneModules;
}

} // namespace

int QrCodeWriter::moduleCount(const QString& text) {
    return withQuietZone(*encode(text));
}

QImage QrCodeWriter::image(const QString& text, int side) {
    const Symbol symbol = encode(text);
    const int modules = withQuietZone(*symbol);
    if (side < modules) {
        throw InvalidArgumentError(
            QStringLiteral("A QR code of %1 modules does not fit in %2 pixels.")
                .arg(modules)
                .arg(side));
    }
    // For example, a 21-module symbol plus 8 quiet modules makes 29; with side 100, moduleSize is
    // 3 and margin is (100 - 63) / 2 = 18, leaving 19 pixels on the far edges.
    const int moduleSize = side / modules;
    // The margin is computed from the symbol width alone, so it already holds the quiet zone plus
    // every leftover pixel.
    const int margin = (side - moduleSize * symbol->width) / 2;

    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int row = 0; row < symbol->width; ++row) {
        const unsigned char* modulesInRow = symbol->data + qsizetype(row) * symbol->width;
        // Each module row fills moduleSize scanlines; the quiet zone and the light modules stay as
        // the white fill.
        for (int y = margin + row * moduleSize; y < margin + (row + 1) * moduleSize; ++y) {
            uchar* line = image.scanLine(y);
            for (int column = 0; column < symbol->width; ++column) {
                // Bit 0 of each module's byte says dark.
                if (modulesInRow[column] & 1)
                    std::memset(line + margin + ptrdiff_t(column) * moduleSize, 0, moduleSize);
            }
        }
    }
    return image;
}
