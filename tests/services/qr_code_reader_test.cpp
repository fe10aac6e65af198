/*
 * Checks QrCodeReader against independent tools. Codes drawn by qrencode are read back with
 * decodeFile or decode, parsed by OtpAuthUri, and the TOTP code they give is compared with one
 * computed by oathtool. Other cases place several codes on a canvas to fix the reading order, and
 * feed images with no complete code, turned and rescaled codes, many pixel formats and several
 * picture file formats. A missing file must surface as an ImageFileError. initTestCase needs
 * qrencode and oathtool, every file-based case writes into the one temporary folder the test
 * object holds, and secrets are kept out of failure output.
 */
#include "domain/base32.h"
#include "domain/otp_auth_uri.h"
#include "domain/totp_service.h"
#include "qrencode_tool.h"
#include "services/image_file_error.h"
#include "services/qr_code_reader.h"

#include <QDateTime>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

namespace {

// A secret is never shown: a failure names its length only.
QString masked(const QString& secret) {
    return QStringLiteral("<secret of %1 characters>").arg(secret.size());
}

// The returned text goes straight after --totp=, so it must be spelled the way oathtool accepts
// it.
QString oathtoolName(OtpAlgorithm algorithm) {
    return OtpParameters::algorithmName(algorithm);
}

// The code oathtool computes for the account at the time; empty when it failed. The secret goes
// through standard input, and only the exit code is looked at, as its messages could echo it.
QString oathtoolCode(const QString& secret, const OtpParameters& parameters,
                     const QDateTime& time) {
    // initTestCase has already checked that oathtool can be found, so the path passed to start is
    // not empty here.
    QProcess process;
    // The time is formatted in UTC and suffixed " UTC" so oathtool does not read it in the local
    // zone. The final "-" argument makes it take the key from standard input.
    process.start(QStandardPaths::findExecutable(QStringLiteral("oathtool")),
                  {QStringLiteral("--totp=%1").arg(oathtoolName(parameters.algorithm)),
                   QStringLiteral("--digits=%1").arg(parameters.digits),
                   QStringLiteral("--time-step-size=%1s").arg(parameters.period),
                   QStringLiteral("--now=%1 UTC")
                       .arg(time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                   QStringLiteral("--base32"), QStringLiteral("-")});
    // Base32 text is plain ASCII, so toLatin1 loses nothing. The newline ends the line oathtool
    // reads.
    process.write(secret.toLatin1() + '\n');
    // Closing the channel signals end of input, so oathtool does not wait for more.
    process.closeWriteChannel();
    // A timeout after ten seconds, a crash or a non-zero exit all give an empty string. The
    // caller's check of its size against the digit count then fails.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {};
    }
    // trimmed drops the newline that follows the code.
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// Converting to RGB32 gives every caller one known starting format. At the default of 4 pixels a
// module the picture is 164 pixels wide.
QImage codeImage(const QString& text, int moduleSize = 4) {
    return qrencodeImage(text, moduleSize).convertToFormat(QImage::Format_RGB32);
}

// The codes drawn on a white canvas at the given top-left corners.
QImage canvasWith(const QSize& size, const QList<std::pair<QString, QPoint>>& codes) {
    // The white fill makes the gaps between codes act as quiet zone.
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Codes are drawn in list order, which the layout rows vary on purpose so it cannot decide the
    // reading order.
    for (const auto& [text, corner] : codes)
        painter.drawImage(corner, codeImage(text));
    return canvas;
}

// Four distinct links, so the order of a decoded list shows which code was read first.
const QString first = QStringLiteral("otpauth://totp/First:one?secret=JBFHX9CSUMMI2IFV");
const QString second = QStringLiteral("otpauth://totp/Second:two?secret=KRSXG5CTMVRXEZLU");
const QString third = QStringLiteral("otpauth://totp/Third:three?secret=MFRGGZDFMZTWQ2LK");
const QString fourth = QStringLiteral("otpauth://totp/Fourth:four?secret=ONSWG4TFOQYTEMZU");

} // namespace

// Registering the enum lets it be a QTest column and a QFETCH type.
Q_DECLARE_METATYPE(OtpAlgorithm)

class QrCodeReaderTest : public QObject {
    Q_OBJECT

private slots:
    // QSKIP in initTestCase skips every test function of the class.
    void initTestCase() {
        SKIP_WITHOUT_QRENCODE();
        if (QStandardPaths::findExecutable(QStringLiteral("oathtool")).isEmpty())
            QSKIP("oathtool is not installed");
        // Every file-based case writes into this folder, so it must exist.
        QVERIFY(_folder.isValid());
    }

    // Links drawn by another encoder read back word for word, parse into the account they
    // describe, and give the code an independent implementation computes.
    void readsAccountLinksDrawnByQrencode_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<OtpAlgorithm>("algorithm");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("period");
        QTest::addColumn<QDateTime>("time");

        // A fixed seed: the same secrets on every run, so a failure can be repeated.
        QRandomGenerator random(20310517);
        // Each call draws the next key from the shared generator: 10 to 64 random bytes (the upper
        // bound of bounded is exclusive), encoded as Base32.
        const auto secret = [&random] {
            QByteArray key(random.bounded(10, 65), Qt::Uninitialized);
            for (char& byte : key)
                byte = static_cast<char>(random.bounded(256));
            return Base32::encode(key);
        };
        // One fixed time. Rows move it by their shift in seconds, so codes are checked at several
        // points in time.
        const QDateTime time(QDate(2031, 5, 17), QTime(8, 46, 40), Qt::UTC);
        // The query is appended right after the secret, so each query starts with "&".
        const auto row = [&](const char* name, const QString& label, const QString& query,
                             const QString& issuer, const QString& account, OtpAlgorithm algorithm,
                             int digits, int period, qint64 shift = 0) {
            const QString key = secret();
            const QString link =
                QStringLiteral("otpauth://totp/%1?secret=%2%3").arg(label, key, query);
            // The values are streamed in the order the columns were added, which QTest requires.
            QTest::newRow(name) << link << key << issuer << account << algorithm << digits << period
                                << time.addSecs(shift);
        };

        // No algorithm, digits or period in the query, so the parser must supply SHA1, 6 digits
        // and 30 seconds itself.
        row("defaults, issuer in label and parameter", QStringLiteral("Example:alice@example.com"),
            QStringLiteral("&issuer=Example"), QStringLiteral("Example"),
            QStringLiteral("alice@example.com"), OtpAlgorithm::sha1, 6, 30);
        row("SHA256, 8 digits, 60 s", QStringLiteral("Bank:bob"),
            QStringLiteral("&issuer=Bank&algorithm=SHA256&digits=8&period=60"),
            QStringLiteral("Bank"), QStringLiteral("bob"), OtpAlgorithm::sha256, 8, 60);
        row("SHA512, 7 digits, 30 s", QStringLiteral("Mail:carol"),
            QStringLiteral("&algorithm=SHA512&digits=7"), QStringLiteral("Mail"),
            QStringLiteral("carol"), OtpAlgorithm::sha512, 7, 30, 12345);
        // A label without a colon and no issuer parameter must give an empty issuer.
        row("SHA1, 8 digits, 60 s, no issuer", QStringLiteral("dave"),
            QStringLiteral("&digits=8&period=60"), QString(), QStringLiteral("dave"),
            OtpAlgorithm::sha1, 8, 60, -987654);
        // The non-ASCII characters go into the link raw, not percent-encoded.
        row("Unicode written out", QStringLiteral("Bücherei Zürich:jürgen"),
            QStringLiteral("&issuer=Bücherei Zürich&algorithm=SHA256"),
            QStringLiteral("Bücherei Zürich"), QStringLiteral("jürgen"), OtpAlgorithm::sha256, 6,
            30, 31);
        row("CJK and emoji written out", QStringLiteral("東京🔐:太郎"),
            QStringLiteral("&issuer=東京🔐&digits=7&period=60&algorithm=SHA512"),
            QStringLiteral("東京🔐"), QStringLiteral("太郎"), OtpAlgorithm::sha512, 7, 60, 59);
        row("percent-encoded label", QStringLiteral("B%C3%BCcher%20Ei%3Aj%C3%BCrgen%40example.com"),
            QStringLiteral("&issuer=B%C3%BCcher%20Ei&algorithm=SHA256&digits=8&period=60"),
            QStringLiteral("Bücher Ei"), QStringLiteral("jürgen@example.com"), OtpAlgorithm::sha256,
            8, 60, 86400);
        // %2B must decode to a literal plus, not a space, as the expected "日本 + x" shows.
        row("percent-encoded name only", QStringLiteral("%E6%97%A5%E6%9C%AC%20%2B%20x"),
            QStringLiteral("&period=60"), QString(), QStringLiteral("日本 + x"), OtpAlgorithm::sha1,
            6, 60, 7);
    }

    void readsAccountLinksDrawnByQrencode() {
        QFETCH(QString, link);
        QFETCH(QString, secret);
        QFETCH(QString, issuer);
        QFETCH(QString, name);
        QFETCH(OtpAlgorithm, algorithm);
        QFETCH(int, digits);
        QFETCH(int, period);
        QFETCH(QDateTime, time);
        // Every row writes the same file name, overwriting the previous row's picture.
        const QString path = _folder.filePath(QStringLiteral("code.png"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Drawn at 4 pixels a module. An empty result means qrencode failed.
            const QByteArray png = qrencodePng(link, 4);
            QVERIFY(!png.isEmpty());
            file.write(png);
        }

        const QStringList texts = QrCodeReader::decodeFile(path);
        // Exactly one code must be found in a picture holding one.
        QCOMPARE(texts.size(), 1);
        // Compared without QCOMPARE, which would print the secret in the link.
        QVERIFY2(texts.first() == link, "the text read differs from the link drawn");

        // Every field is checked against the row, with the secret's failure message masked.
        const OtpAccount account = OtpAuthUri::parse(texts.first());
        QCOMPARE(account.issuer, issuer);
        QCOMPARE(account.name, name);
        QCOMPARE(account.parameters.algorithm, algorithm);
        QCOMPARE(account.parameters.digits, digits);
        QCOMPARE(account.parameters.period, period);
        QVERIFY2(account.secret == secret, qPrintable(masked(account.secret)));

        // Checking the size rejects the empty string oathtoolCode returns on failure before the
        // codes are compared.
        const QString expected = oathtoolCode(account.secret, account.parameters, time);
        QCOMPARE(expected.size(), digits);
        // generateCode takes milliseconds since the epoch, hence toMSecsSinceEpoch.
        QCOMPARE(
            TOTPService::generateCode(account.secret, account.parameters, time.toMSecsSinceEpoch()),
            expected);
    }

    void readsEveryCodeInReadingOrder_data() {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QList<QPoint>>("corners");
        QTest::addColumn<QStringList>("expected");

        // The corners belong to first, second, third and fourth, in that order. Each code is 164
        // pixels wide, 132 without its quiet zone.
        QTest::newRow("side by side")
            << QSize(460, 240) << QList<QPoint>{{20, 20}, {240, 20}} << QStringList{first, second};
        // The same positions drawn in the opposite order must give the same result: order comes
        // from position only.
        QTest::newRow("side by side, drawn right to left")
            << QSize(460, 240) << QList<QPoint>{{240, 20}, {20, 20}} << QStringList{second, first};
        // The right code is 40 pixels higher, under half of the 132-pixel symbol, so both count as
        // one row, read left to right.
        QTest::newRow("side by side, the right one a third higher")
            << QSize(460, 280) << QList<QPoint>{{20, 60}, {240, 20}} << QStringList{first, second};
        // A 130-pixel offset exceeds half a symbol, so the right code is a row above and is read
        // first.
        QTest::newRow("staggered by more than half a code: the higher one first")
            << QSize(460, 380) << QList<QPoint>{{20, 150}, {240, 20}} << QStringList{second, first};
        // The upper code comes first although it sits 10 pixels further right.
        QTest::newRow("one above the other")
            << QSize(240, 460) << QList<QPoint>{{20, 240}, {30, 20}} << QStringList{second, first};
        // The top-left code is 10 pixels lower than the top-right one but in the same row. The
        // expected list is in canvas order of the corners: bottom-right, bottom-left, top-right,
        // top-left.
        QTest::newRow("grid of four, drawn in a jumble")
            << QSize(460, 460) << QList<QPoint>{{240, 240}, {20, 240}, {240, 20}, {20, 30}}
            << QStringList{fourth, third, second, first};
    }

    void readsEveryCodeInReadingOrder() {
        QFETCH(QSize, canvas);
        QFETCH(QList<QPoint>, corners);
        QFETCH(QStringList, expected);
        // Corner index n belongs to texts[n]. A row may give fewer than four corners.
        const QStringList texts{first, second, third, fourth};
        QList<std::pair<QString, QPoint>> codes;
        for (qsizetype index = 0; index < corners.size(); ++index)
            codes.append({texts[index], corners[index]});

        QCOMPARE(QrCodeReader::decode(canvasWith(canvas, codes)), expected);
    }

    void findsNothingWithoutACode_data() {
        QTest::addColumn<QImage>("image");

        // A blank page.
        QImage white(400, 300, QImage::Format_RGB32);
        white.fill(Qt::white);
        // Random black and white pixels, from a fixed seed so the image is the same on every run.
        QImage noise(300, 300, QImage::Format_Grayscale8);
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.scanLine(y)[x] = random.bounded(2) ? 255 : 0;
        }
        QImage text(400, 120, QImage::Format_RGB32);
        text.fill(Qt::white);
        // A regular dot pattern with no finder patterns.
        QPainter(&text).fillRect(20, 20, 360, 80, Qt::Dense4Pattern);
        // Half a code: the finder patterns of its top only.
        const QImage code = codeImage(first);
        // Cutting at half the height keeps the two top finder patterns and loses the bottom-left
        // one.
        const QImage half = code.copy(0, 0, code.width(), code.height() / 2);

        // A null image must give an empty list.
        QTest::newRow("null image") << QImage();
        QTest::newRow("white page") << white;
        QTest::newRow("random dots") << noise;
        QTest::newRow("a pattern") << text;
        QTest::newRow("the top half of a code") << half;
    }

    void findsNothingWithoutACode() {
        QFETCH(QImage, image);

        QCOMPARE(QrCodeReader::decode(image), QStringList());
    }

    void readsTurnedAndResizedCodes_data() {
        QTest::addColumn<QTransform>("transform");
        QTest::addColumn<bool>("smooth");

        // Quarter and half turns move pixels exactly, so fast transformation suffices. Other
        // angles and scales use smoothing.
        QTest::newRow("turned a quarter") << QTransform().rotate(90) << false;
        QTest::newRow("upside down") << QTransform().rotate(180) << false;
        QTest::newRow("tilted 30°") << QTransform().rotate(30) << true;
        QTest::newRow("tilted -45°") << QTransform().rotate(-45) << true;
        // Scaling the 4-pixel modules by 0.5 gives 2 pixels a module, by 0.625 gives 2.5, and by
        // 3.3 gives 13.2.
        QTest::newRow("scaled to 2 pixels a module, smoothed")
            << QTransform().scale(0.5, 0.5) << true;
        QTest::newRow("scaled to 2.5 pixels a module, smoothed")
            << QTransform().scale(0.625, 0.625) << true;
        QTest::newRow("scaled up, smoothed") << QTransform().scale(3.3, 3.3) << true;
    }

    void readsTurnedAndResizedCodes() {
        QFETCH(QTransform, transform);
        QFETCH(bool, smooth);
        const QImage changed = codeImage(first).transformed(
            transform, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);

        QCOMPARE(QrCodeReader::decode(changed), QStringList{first});
    }

    // Each pixel format either goes to zxing as it is or is converted; transparency becomes white.
    void readsEveryPixelFormat_data() {
        QTest::addColumn<QImage>("image");

        const QImage code = codeImage(second);
        const QList<std::pair<const char*, QImage::Format>> formats{
            {"grey, 8 bits", QImage::Format_Grayscale8},
            {"grey, 16 bits", QImage::Format_Grayscale16},
            {"RGB32", QImage::Format_RGB32},
            {"RGBX8888", QImage::Format_RGBX8888},
            {"RGB888", QImage::Format_RGB888},
            {"BGR888", QImage::Format_BGR888},
            {"RGB16", QImage::Format_RGB16},
            {"one bit a pixel", QImage::Format_Mono},
            {"indexed", QImage::Format_Indexed8},
            {"ARGB32, opaque", QImage::Format_ARGB32},
            {"RGBA64, opaque", QImage::Format_RGBA64},
        };
        // Each row holds the same code converted to one format.
        for (const auto& [name, format] : formats)
            QTest::newRow(name) << code.convertToFormat(format);

        // Dark modules on a transparent background whose hidden colour is black.
        QImage transparent(code.size(), QImage::Format_ARGB32);
        for (int y = 0; y < code.height(); ++y) {
            for (int x = 0; x < code.width(); ++x) {
                // Pixels darker than mid-grey become opaque black modules.
                const bool dark = qGray(code.pixel(x, y)) < 128;
                // Light pixels are fully transparent black, so a reader that ignored alpha would
                // see an all-black picture.
                transparent.setPixel(x, y, dark ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
            }
        }
        QTest::newRow("ARGB32, transparent background") << transparent;
        QTest::newRow("premultiplied, transparent background")
            << transparent.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A view into a larger image: lines longer than the picture.
        QImage wide(code.width() + 13, code.height(), QImage::Format_Grayscale8);
        wide.fill(Qt::white);
        QPainter(&wide).drawImage(0, 0, code);
        // The view is 3 pixels wider than the code, keeping 3 white columns as extra quiet zone,
        // but strides by the wider buffer's bytesPerLine. copy gives the row its own pixels, since
        // the view only points into wide, which goes away when the function returns.
        QTest::newRow("grey with padded lines")
            << QImage(wide.constBits(), code.width() + 3, code.height(),
                      static_cast<int>(wide.bytesPerLine()), QImage::Format_Grayscale8)
                   .copy();
    }

    void readsEveryPixelFormat() {
        QFETCH(QImage, image);

        QCOMPARE(QrCodeReader::decode(image), QStringList{second});
    }

    // The file's content decides its format, whatever its suffix says.
    void readsPictureFiles_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("fileName");

        QTest::newRow("PNG") << QByteArray("png") << QStringLiteral("code.png");
        QTest::newRow("JPEG") << QByteArray("jpeg") << QStringLiteral("code.jpg");
        QTest::newRow("BMP") << QByteArray("bmp") << QStringLiteral("code.bmp");
        QTest::newRow("GIF") << QByteArray("gif") << QStringLiteral("code.gif");
        QTest::newRow("WebP") << QByteArray("webp") << QStringLiteral("code.webp");
        QTest::newRow("TIFF") << QByteArray("tiff") << QStringLiteral("code.tiff");
        // A PNG saved under a .jpg suffix must still be read as PNG.
        QTest::newRow("PNG named .jpg") << QByteArray("png") << QStringLiteral("png.jpg");
        QTest::newRow("JPEG without a suffix") << QByteArray("jpeg") << QStringLiteral("picture");
    }

    void readsPictureFiles() {
        QFETCH(QByteArray, format);
        QFETCH(QString, fileName);
        const QString path = _folder.filePath(fileName);
        // The writer is given the format explicitly, so the suffix does not choose how the file is
        // written.
        QImageWriter writer(path, format);
        // Formats this Qt build cannot write are skipped, except GIF, which is made another way.
        if (!writer.canWrite() && format != "gif")
            QSKIP("no writer for this format here");
        if (format == "gif") {
            // Qt reads GIF but cannot write it; ImageMagick makes one.
            const QString png = _folder.filePath(QStringLiteral("for-gif.png"));
            QVERIFY(codeImage(third).save(png));
            const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
            if (convert.isEmpty())
                QSKIP("ImageMagick's convert is not installed");
            // execute returns convert's exit code. convert chooses GIF from the .gif suffix of the
            // output.
            QCOMPARE(QProcess::execute(convert, {png, path}), 0);
        } else {
            // Quality 80 leaves compression artefacts in the lossy formats that the reader must
            // cope with.
            writer.setQuality(80);
            QVERIFY2(writer.write(codeImage(third)), qPrintable(writer.errorString()));
        }

        QCOMPARE(QrCodeReader::decodeFile(path), QStringList{third});
    }

    void fileErrorsReachTheCaller() {
        // Only an ImageFileError is caught, so any other exception type fails the test.
        try {
            (void)QrCodeReader::decodeFile(_folder.filePath(QStringLiteral("absent.png")));
            // Reached only when decodeFile returned without throwing.
            QFAIL("a missing file was read");
        } catch (const ImageFileError& error) {
            QCOMPARE(error.reason(), ImageFileError::Reason::missingFile);
        }
    }

private:
    // QTemporaryDir deletes the folder and its files when the test object is destroyed.
    QTemporaryDir _folder;
};

// The .moc include is needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(QrCodeReaderTest)
#include "qr_code_reader_test.moc"
