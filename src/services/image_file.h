#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Reads a picture file whatever its name says, in any format Qt's image readers know here, with
// limits that keep a huge or hostile file from taking all the memory before anything is decoded.
class ImageFile {
public:
    static constexpr qint64 maxFileBytes = qint64(50) * 1024 * 1024;
    static constexpr qint64 maxPixels = 100'000'000;

    // Throws ImageFileError with a message for the user. A photo's orientation tag is applied.
    [[nodiscard]] static QImage load(const QString& path);

    // Lower-case file name suffixes the readers take ("bmp", "gif", "jpeg", "jpg", "png", …),
    // sorted, for a file dialog's filter.
    [[nodiscard]] static QStringList readableSuffixes();
};
