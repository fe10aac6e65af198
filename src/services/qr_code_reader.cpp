#include "services/qr_code_reader.h"

#include "services/image_file.h"

#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace {

// A view of pixels zxing can read, and the image that owns them.
struct Pixels {
    QImage image;
    ZXing::ImageFormat format = ZXing::ImageFormat::None;
};

// Formats zxing reads in place are passed as they are; anything else becomes one grey byte a
// pixel, the least zxing needs.
Pixels readablePixels(const QImage& image) {
    if (image.hasAlphaChannel()) {
        // Transparent pixels often hold black: a code drawn on a transparent background would
        // vanish into it unless the background is made white.
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        return readablePixels(opaque);
    }
    switch (image.format()) {
    case QImage::Format_Grayscale8:
        return {image, ZXing::ImageFormat::Lum};
    case QImage::Format_RGB32:
        // 0xffRRGGBB words, so the byte order follows the machine's.
        return {image, QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ZXing::ImageFormat::BGRX
                                                                     : ZXing::ImageFormat::XRGB};
    case QImage::Format_RGBX8888:
        return {image, ZXing::ImageFormat::RGBX};
    case QImage::Format_RGB888:
        return {image, ZXing::ImageFormat::RGB};
    case QImage::Format_BGR888:
        return {image, ZXing::ImageFormat::BGR};
    default:
        return {image.convertToFormat(QImage::Format_Grayscale8), ZXing::ImageFormat::Lum};
    }
}

QRectF boundsOf(const ZXing::Position& position) {
    QPolygonF corners;
    for (const ZXing::PointI& corner : position)
        corners.append(QPointF(corner.x, corner.y));
    return corners.boundingRect();
}

struct Found {
    QString text;
    QRectF bounds;
};

// Reading order: codes whose middles lie within the height of the row's first code form a row,
// so that codes side by side but not exactly level still read left to right.
void sortInReadingOrder(QList<Found>& found) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.bounds.center().y() < b.bounds.center().y();
    });
    auto rowStart = found.begin();
    while (rowStart != found.end()) {
        const double rowBottom = rowStart->bounds.bottom();
        const auto rowEnd = std::find_if(rowStart, found.end(), [rowBottom](const Found& code) {
            return code.bounds.center().y() > rowBottom;
        });
        std::sort(rowStart, rowEnd, [](const Found& a, const Found& b) {
            return a.bounds.center().x() < b.bounds.center().x();
        });
        rowStart = rowEnd;
    }
}

} // namespace

QStringList QrCodeReader::decode(const QImage& image) {
    if (image.isNull())
        return {};
    const Pixels pixels = readablePixels(image);
    const ZXing::ImageView view(pixels.image.constBits(), pixels.image.width(),
                                pixels.image.height(), pixels.format,
                                static_cast<int>(pixels.image.bytesPerLine()));
    const auto hints = ZXing::DecodeHints()
                           .setFormats(ZXing::BarcodeFormat::QRCode)
                           .setTryHarder(true)
                           .setTryRotate(true)
                           .setTryDownscale(true);

    QList<Found> found;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        // The text comes as UTF-8, from the character set the code names or, without one, the
        // one its bytes fit.
        if (result.isValid())
            found.append({QString::fromStdString(result.text()), boundsOf(result.position())});
    }
    sortInReadingOrder(found);

    QStringList texts;
    texts.reserve(found.size());
    for (const Found& code : found)
        texts.append(code.text);
    return texts;
}

QStringList QrCodeReader::decodeFile(const QString& path) {
    return decode(ImageFile::load(path));
}
