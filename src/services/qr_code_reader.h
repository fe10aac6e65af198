#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Finds and reads every QR code in a picture: a screenshot, a photo, a saved export. Stateless and
// touching nothing shared, so a caller may run it away from the interface thread; a large picture
// takes a noticeable time.
class QrCodeReader {
public:
    // The text of each QR code found, top to bottom and, for codes side by side, left to right.
    // Empty when there is none, also for a null image. Codes may be turned or small; transparent
    // parts of the picture count as white.
    [[nodiscard]] static QStringList decode(const QImage& image);

    // The same for a picture file; throws ImageFileError when the file cannot be read.
    [[nodiscard]] static QStringList decodeFile(const QString& path);
};
