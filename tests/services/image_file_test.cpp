#include "services/image_file.h"
#include "services/image_file_error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <unistd.h>

namespace {

using Reason = ImageFileError::Reason;

// The headers of a BMP file announcing a picture of the given size, without its pixels: enough
// for a reader to learn the size, far too little to decode.
QByteArray bmpHeader(qint32 width, qint32 height, quint16 bitsPerPixel) {
    QByteArray header(54, '\0');
    auto put16 = [&header](int at, quint16 value) { qToLittleEndian(value, header.data() + at); };
    auto put32 = [&header](int at, quint32 value) { qToLittleEndian(value, header.data() + at); };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + quint32(qint64(width) * height * (bitsPerPixel / 8)));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, bitsPerPixel);
    return header;
}

// An Exif block saying the picture is to be turned a quarter clockwise (orientation 6), to go
// right after a JPEG file's first marker.
QByteArray exifTurnedRight() {
    return QByteArray::fromHex("ffe10022"         // APP1 marker, 34 bytes long
                               "457869660000"     // "Exif", two NULs
                               "49492a0008000000" // little-endian TIFF header, first list at 8
                               "0100"             // one entry:
                               "1201030001000000" // orientation, a 16-bit number,
                               "06000000"         // 6
                               "00000000");       // no further list
}

// A PNG whose pixels do not compress, so that its data runs over many bytes.
QByteArray noisePng() {
    QImage noise(300, 300, QImage::Format_Grayscale8);
    QRandomGenerator random(11);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.scanLine(y)[x] = static_cast<uchar>(random.bounded(256));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    return png;
}

} // namespace

Q_DECLARE_METATYPE(ImageFileError::Reason)

class ImageFileTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(_folder.isValid());
        // Sizes in messages are written the same way on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void refusesWhatItCannotRead_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<QString>("message");

        const QString notAPicture = QStringLiteral(
            "is not a picture that can be read here. Readable pictures include PNG, JPEG, GIF, "
            "BMP, and WebP.");
        const QByteArray png = noisePng();

        // An empty name stands for the folder itself; no content means no file.
        QTest::newRow("missing file")
            << QStringLiteral("absent.png") << QByteArray() << Reason::missingFile
            << QStringLiteral("The file “absent.png” does not exist.");
        QTest::newRow("folder") << QString() << QByteArray() << Reason::notAFile
                                << QStringLiteral("“%1” is a folder, not a picture.")
                                       .arg(QDir(_folder.path()).dirName());
        QTest::newRow("empty file")
            << QStringLiteral("empty.png") << QByteArray("") << Reason::notAnImage
            << QStringLiteral("The file “empty.png” ") + notAPicture;
        QTest::newRow("text named .png")
            << QStringLiteral("notes.png") << QByteArray("otpauth://totp/alice?secret=JBSWY3DP\n")
            << Reason::notAnImage << QStringLiteral("The file “notes.png” ") + notAPicture;
        QTest::newRow("PNG cut in the middle of its data")
            << QStringLiteral("cut.png") << png.left(png.size() / 2) << Reason::damagedImage
            << QStringLiteral("The picture “cut.png” is damaged or incomplete.");
        QTest::newRow("PNG cut after its header")
            << QStringLiteral("header.png") << png.left(33) << Reason::damagedImage
            << QStringLiteral("The picture “header.png” is damaged or incomplete.");
        QTest::newRow("PNG with a damaged header")
            << QStringLiteral("crc.png") << QByteArray(png).replace(20, 1, "\x7f")
            << Reason::damagedImage
            << QStringLiteral("The picture “crc.png” is damaged or incomplete.");
        QTest::newRow("over 100 megapixels")
            << QStringLiteral("huge.bmp") << bmpHeader(12000, 9000, 8) << Reason::imageTooLarge
            << QStringLiteral("The image “huge.bmp” is too large to read (12000 × 9000 pixels). "
                              "Pictures of up to 100 megapixels can be read.");
        // 81 megapixels at four bytes each pass Qt's own limit on decoded pictures.
        QTest::newRow("more memory than Qt allows")
            << QStringLiteral("deep.bmp") << bmpHeader(9000, 9000, 32) << Reason::imageTooLarge
            << QStringLiteral("The image “deep.bmp” is too large to read (9000 × 9000 pixels). "
                              "Pictures of up to 100 megapixels can be read.");
    }

    void refusesWhatItCannotRead() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(Reason, reason);
        QFETCH(QString, message);
        const QString path = fileName.isEmpty() ? _folder.path() : _folder.filePath(fileName);
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        expectFailure(path, reason, message);
    }

    // Checked from the file's size alone: the file is sparse and never read.
    void refusesFilesOver50MB() {
        const QString path = _folder.filePath(QStringLiteral("large.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(noisePng()) > 0);
        QVERIFY(file.resize(ImageFile::maxFileBytes + 1));
        file.close();

        expectFailure(path, Reason::fileTooLarge,
                      QStringLiteral("The file “large.png” is too large (50.0 MB). Pictures of up "
                                     "to 50 MB can be read."));
    }

    void refusesFilesItMayNotOpen() {
        if (geteuid() == 0)
            QSKIP("root may open any file");
        const QString path = _folder.filePath(QStringLiteral("locked.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(noisePng());
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));

        expectFailure(path, Reason::unreadableFile,
                      QStringLiteral("The file “locked.png” cannot be opened: Permission denied"));
    }

    void refusesDevices() {
        if (!QFile::exists(QStringLiteral("/dev/null")))
            QSKIP("no /dev/null here");

        expectFailure(QStringLiteral("/dev/null"), Reason::notAFile,
                      QStringLiteral("“null” is not a regular file."));
    }

    // A photo taken with the camera turned: the pixels lie wide, its tag says to stand them up.
    void loadsAPhotoUpright() {
        QImage wide(40, 10, QImage::Format_RGB32);
        wide.fill(Qt::white);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(wide.save(&buffer, "JPEG"));
        const QString path = _folder.filePath(QStringLiteral("turned.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpeg.left(2) + exifTurnedRight() + jpeg.mid(2));
        file.close();

        QCOMPARE(ImageFile::load(path).size(), QSize(10, 40));
    }

    void listsTheSuffixesItReads() {
        const QStringList suffixes = ImageFile::readableSuffixes();

        for (const char* suffix : {"bmp", "gif", "jpeg", "jpg", "png", "webp"})
            QVERIFY2(suffixes.contains(QLatin1String(suffix)), suffix);
        QStringList sorted = suffixes;
        sorted.sort();
        QCOMPARE(suffixes, sorted);
    }

private:
    static void expectFailure(const QString& path, Reason reason, const QString& message) {
        try {
            (void)ImageFile::load(path);
            QFAIL("the file was read");
        } catch (const ImageFileError& error) {
            QCOMPARE(error.reason(), reason);
            QCOMPARE(error.message(), message);
        }
    }

    QTemporaryDir _folder;
};

QTEST_MAIN(ImageFileTest)
#include "image_file_test.moc"
