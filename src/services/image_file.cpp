/*
 * Loads a picture file into a QImage. At the first check that fails, it throws an ImageFileError
 * with a reason and a message for the user. The checks run from cheapest to costliest: the path
 * itself, the file size, whether Qt can read the content, the size a header announces, and finally
 * the decoded picture. readableSuffixes lists Qt's readable formats and also supplies the format
 * names in the not-a-picture message.
 */
#include "services/image_file.h"

#include "services/image_file_error.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

namespace {
using Reason = ImageFileError::Reason;

[[noreturn]] void fail(Reason reason, const QString& message) {
    throw ImageFileError(reason, message);
}

// The formats people know by name, of those that can be read here.
QString commonFormatNames() {
    // Names appear in the order of known, filtered to those Qt can read. createSeparatedList joins
    // them for the user's locale, in English for instance "PNG, JPEG and GIF".
    const QStringList readable = ImageFile::readableSuffixes();
    const QList<std::pair<QString, QString>> known{
        {QStringLiteral("png"), QStringLiteral("PNG")},
        {QStringLiteral("jpg"), QStringLiteral("JPEG")},
        {QStringLiteral("gif"), QStringLiteral("GIF")},
        {QStringLiteral("bmp"), QStringLiteral("BMP")},
        {QStringLiteral("webp"), QStringLiteral("WebP")}};
    QStringList names;
    for (const auto& [suffix, name] : known) {
        if (readable.contains(suffix))
            names.append(name);
    }
    return QLocale().createSeparatedList(names);
}

// What Qt would allocate for the decoded picture, which its own allocation limit caps.
qint64 decodedBytes(const QSize& size, QImage::Format format) {
    // An unknown format is counted at 32 bits per pixel. Example: 8000 × 6000 pixels at 32 bits is
    // 192,000,000 bytes.
    const int bitsPerPixel =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return qint64(size.width()) * size.height() * bitsPerPixel / 8;
}

bool tooLarge(const QSize& size, QImage::Format format) {
    const qint64 pixels = qint64(size.width()) * size.height();
    // allocationLimit is in megabytes and 0 turns it off, so the byte test applies only when Qt
    // has a limit. The pixel cap always applies.
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return pixels > ImageFile::maxPixels ||
           (limitBytes > 0 && decodedBytes(size, format) > limitBytes);
}

[[noreturn]] void failTooLarge(const QString& name, const QSize& size) {
    // The megapixel figure is maxPixels divided by a million with integer division.
    fail(Reason::imageTooLarge,
         QStringLiteral("The image “%1” is too large to read (%2 × %3 pixels). Pictures of up to "
                        "%4 megapixels can be read.")
             .arg(name)
             .arg(size.width())
             .arg(size.height())
             .arg(ImageFile::maxPixels / 1'000'000));
}
} // namespace

QImage ImageFile::load(const QString& path) {
    const QFileInfo info(path);
    // A path with no file name part, such as one ending in a separator, is shown whole.
    const QString name = info.fileName().isEmpty() ? path : info.fileName();
    if (!info.exists())
        fail(Reason::missingFile, QStringLiteral("The file “%1” does not exist.").arg(name));
    if (info.isDir())
        fail(Reason::notAFile, QStringLiteral("“%1” is a folder, not a picture.").arg(name));
    // Catches anything else that exists but is not a regular file.
    if (!info.isFile())
        fail(Reason::notAFile, QStringLiteral("“%1” is not a regular file.").arg(name));
    // Checked before opening so that a huge file is never read at all.
    if (info.size() > maxFileBytes) {
        fail(Reason::fileTooLarge,
             QStringLiteral("The file “%1” is too large (%2). Pictures of up to %3 MB can be read.")
                 .arg(name, QLocale().formattedDataSize(info.size(), 1,
                                                        QLocale::DataSizeTraditionalFormat))
                 .arg(maxFileBytes / (qint64(1024) * 1024)));
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(Reason::unreadableFile,
             QStringLiteral("The file “%1” cannot be opened: %2").arg(name, file.errorString()));
    }
    // The content decides the format: a picture saved under the wrong suffix still reads.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Applies the orientation stored in the file, so the returned image is already turned upright.
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        fail(Reason::notAnImage,
             QStringLiteral("The file “%1” is not a picture that can be read here. Readable "
                            "pictures include %2.")
                 .arg(name, commonFormatNames()));
    }
    // Most formats state their size in a header, so a huge picture is refused before decoding.
    const QSize announced = reader.size();
    // An invalid size means the header states none. In that case only the check after decoding can
    // catch an oversized picture.
    if (announced.isValid() && tooLarge(announced, reader.imageFormat()))
        failTooLarge(name, announced);

    QImage image;
    if (!reader.read(&image)) {
        fail(Reason::damagedImage,
             QStringLiteral("The picture “%1” is damaged or incomplete.").arg(name));
    }
    // This second check covers pixels only, since the picture is already decoded. Auto-transform
    // rotation swaps width and height but keeps their product.
    if (qint64(image.width()) * image.height() > maxPixels)
        failTooLarge(name, image.size());
    return image;
}

QStringList ImageFile::readableSuffixes() {
    QStringList suffixes;
    // Qt's format names are lowercased, which can make two entries equal; sorting and
    // removeDuplicates leave each suffix once, in order.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        suffixes.append(QString::fromLatin1(format).toLower());
    suffixes.sort();
    suffixes.removeDuplicates();
    return suffixes;
}
