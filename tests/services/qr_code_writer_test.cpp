/*
 * Checks QrCodeWriter against qrencode and against QrCodeReader. At a whole number of pixels a
 * module its pictures must equal qrencode's. At any other side the modules stay whole pixels and
 * the spare pixels go to the quiet zone. Drawn texts, including large migration exports, must read
 * back unchanged. Texts and sides it refuses must raise InvalidArgumentError with exact messages.
 * moduleCount counts the quiet zone on both sides: its product with the module size must equal
 * qrencode's width.
 */
#include "domain/invalid_argument_error.h"
#include "domain/migration_payload.h"
#include "protobuf_payload.h"
#include "qrencode_tool.h"
#include "services/qr_code_reader.h"
#include "services/qr_code_writer.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

namespace {

// The account link shared by several cases. It needs 45 modules with its quiet zone, as the
// refusal case shows.
const QString accountLink = QStringLiteral(
    "otpauth://totp/Example:alice@example.com?secret=JBFHX9CSUMMI2IFV&issuer=Example");

// A secret is never shown: texts are compared with QVERIFY and described by their length.
QString described(const QString& text) {
    return QStringLiteral("<text of %1 characters>").arg(text.size());
}

// Whether every pixel is pure black or pure white: no smoothing at the module edges.
bool blackAndWhiteOnly(const QImage& image) {
    // After conversion, pure black is 0 and pure white is 255. Any other value means a smoothed
    // pixel. An empty image counts as black and white.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (line[x] != 0 && line[x] != 255)
                return false;
        }
    }
    return true;
}

// An export of many accounts, as a link: long enough for one of the largest codes.
QString migrationLink(int accounts) {
    QJsonArray entries;
    // Seeding with the account count gives each export size the same link on every run.
    QRandomGenerator random(accounts);
    for (int index = 0; index < accounts; ++index) {
        QByteArray key(20, Qt::Uninitialized);
        for (char& byte : key)
            byte = static_cast<char>(random.bounded(256));
        entries.append(QJsonObject{{"secret", QString::fromLatin1(key.toHex())},
                                   {"name", QStringLiteral("user%1@example.com").arg(index)},
                                   {"issuer", QStringLiteral("Issuer Nº%1").arg(index)},
                                   {"algorithm", 1},
                                   {"digits", 1},
                                   {"type", 2}});
    }
    // An empty result gives an empty link. readsBackWhatItDraws skips such rows without protobuf
    // and otherwise fails on the empty text.
    const QByteArray base64 = serialisedPayload(
        {{"version", 1}, {"batch_size", 1}, {"batch_index", 0}, {"otp_parameters", entries}});
    if (base64.isEmpty())
        return {};
    // Percent-encoding keeps the base64 characters "+", "/" and "=" from being taken as part of
    // the link's syntax.
    return QStringLiteral("otpauth-migration://offline?data=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(base64)));
}

} // namespace

class QrCodeWriterTest : public QObject {
    Q_OBJECT

private slots:
    // The same library drives the qrencode tool: at a whole number of pixels a module, with
    // level M and a four-module quiet zone, the pictures must agree pixel for pixel.
    void drawsWhatQrencodeDraws_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("moduleSize");

        // One pixel a module makes the picture exactly moduleCount pixels wide.
        QTest::newRow("account link, 1 pixel a module") << accountLink << 1;
        QTest::newRow("account link, 6 pixels a module") << accountLink << 6;
        QTest::newRow("digits only") << QStringLiteral("20310517084640123456789") << 3;
        QTest::newRow("upper-case letters and digits") << QStringLiteral("OTPAUTH TOTP 42") << 4;
        QTest::newRow("mixed case kept")
            << QStringLiteral("otpauth://totp/ABC:def?secret=GEZDGNBVGY3TQOJQ") << 2;
        QTest::newRow("Unicode") << QStringLiteral("otpauth://totp/東京:jürgen?secret=AAAA") << 5;
        // The longest text accepted: one more byte is refused below.
        QTest::newRow("longest text") << QString(2331, QLatin1Char('x')) << 1;
    }

    void drawsWhatQrencodeDraws() {
        SKIP_WITHOUT_QRENCODE();
        QFETCH(QString, text);
        QFETCH(int, moduleSize);
        // Grayscale8 on both sides lets QImage equality compare them pixel for pixel.
        const QImage expected =
            qrencodeImage(text, moduleSize).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!expected.isNull());
        QCOMPARE(QrCodeWriter::moduleCount(text) * moduleSize, expected.width());

        // Asking for qrencode's width leaves no spare pixels.
        const QImage image = QrCodeWriter::image(text, expected.width());

        QCOMPARE(image.size(), expected.size());
        // QVERIFY rather than QCOMPARE, so a mismatch does not dump the pictures.
        QVERIFY(image == expected);
    }

    // Any side gives a picture of exactly that side, made of whole-pixel modules, whose spare
    // pixels go to the quiet zone.
    void keepsModulesSharpAtAnySide_data() {
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("multiple");

        QTest::newRow("one pixel a module") << 0 << 1;
        QTest::newRow("one pixel a module, one to spare") << 1 << 1;
        // A side of 2m-1 for m modules still gives 1 pixel a module, with m-1 pixels to spare.
        QTest::newRow("almost two pixels a module") << -1 << 2;
        QTest::newRow("three pixels a module, seven to spare") << 7 << 3;
        QTest::newRow("ten pixels a module, one to spare") << 1 << 10;
    }

    void keepsModulesSharpAtAnySide() {
        QFETCH(int, extra);
        QFETCH(int, multiple);
        const int modules = QrCodeWriter::moduleCount(accountLink);
        const int side = modules * multiple + extra;
        const int moduleSize = side / modules;
        // At one pixel a module, this picture maps each module to a pixel and serves as the
        // reference below.
        const QImage plain = QrCodeWriter::image(accountLink, modules);

        const QImage image = QrCodeWriter::image(accountLink, side);

        QCOMPARE(image.size(), QSize(side, side));
        QVERIFY(blackAndWhiteOnly(image));
        // Each pixel shows the module it falls in, counted from where the symbol starts.
        const int symbolModules = modules - 2 * QrCodeWriter::quietZoneModules;
        // The spare pixels are split evenly, the odd one going to the far side. With 45 modules at
        // 3 pixels and 7 to spare, the side is 142 and the start (142 - 37 × 3) / 2 = 15, leaving
        // 16 after the symbol, both at least the 12-pixel quiet zone.
        const int start = (side - symbolModules * moduleSize) / 2;
        QVERIFY(start >= QrCodeWriter::quietZoneModules * moduleSize);
        QVERIFY(side - start - symbolModules * moduleSize >=
                QrCodeWriter::quietZoneModules * moduleSize);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Pixels before the start get -1, which places them outside the symbol.
                const int column = x < start ? -1 : (x - start) / moduleSize;
                const int row = y < start ? -1 : (y - start) / moduleSize;
                const bool inSymbol =
                    column >= 0 && row >= 0 && column < symbolModules && row < symbolModules;
                const QRgb expected = inSymbol
                                          ? plain.pixel(column + QrCodeWriter::quietZoneModules,
                                                        row + QrCodeWriter::quietZoneModules)
                                          : qRgb(255, 255, 255);
                // The first differing pixel ends the test and is named.
                if (image.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
            }
        }
        QCOMPARE(QrCodeReader::decode(image), QStringList{accountLink});
    }

    void readsBackWhatItDraws_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entries");

        // Zero entries marks a plain link that is not parsed as an export.
        QTest::newRow("account link") << accountLink << 0;
        QTest::newRow("Unicode names")
            << QStringLiteral("otpauth://totp/B%C3%BCcherei:j%C3%BCrgen?secret=JBFHX9CSUMMI2IFV"
                              "&issuer=Bücherei 東京&algorithm=SHA512&digits=8&period=60")
            << 0;
        QTest::newRow("export of one account") << migrationLink(1) << 1;
        QTest::newRow("export of 10 accounts") << migrationLink(10) << 10;
        QTest::newRow("export of 25 accounts") << migrationLink(25) << 25;
    }

    void readsBackWhatItDraws() {
        QFETCH(QString, text);
        QFETCH(int, entries);
        // Only the export rows depend on protobuf.
        if (entries > 0)
            SKIP_WITHOUT_PROTOBUF();
        QVERIFY(!text.isEmpty());
        // Three pixels a module, with no spare pixels.
        const int side = QrCodeWriter::moduleCount(text) * 3;

        const QStringList read = QrCodeReader::decode(QrCodeWriter::image(text, side));

        QCOMPARE(read.size(), 1);
        // The text read is described only by its length, since it holds secrets.
        QVERIFY2(read.first() == text, qPrintable(described(read.first())));
        if (entries > 0)
            QCOMPARE(MigrationPayload::parseLink(read.first()).entries.size(), entries);
    }

    void refusesWhatItCannotDraw_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("message");

        QTest::newRow("empty text")
            << QString() << 100 << QStringLiteral("There is no text to draw as a QR code.");
        // The NUL is placed inside the link by arg(QChar(0)).
        QTest::newRow("NUL character")
            << QStringLiteral("otpauth://totp/a%1b?secret=AAAA").arg(QChar(0)) << 100
            << QStringLiteral("A QR code cannot hold a NUL character.");
        QTest::newRow("one byte too many")
            << QString(2332, QLatin1Char('x')) << 1000
            << QStringLiteral("The text is too long for a QR code (2332 bytes).");
        // Each ü takes two bytes in UTF-8, so 1200 characters count as 2400 bytes: length is
        // measured in UTF-8 bytes.
        QTest::newRow("too long as UTF-8")
            << QString(1200, QChar(0x00fc)) << 1000
            << QStringLiteral("The text is too long for a QR code (2400 bytes).");
        // The account link needs version 5 at level M: 37 modules and the quiet zone.
        QTest::newRow("side one pixel short")
            << accountLink << 44
            << QStringLiteral("A QR code of 45 modules does not fit in 44 pixels.");
    }

    void refusesWhatItCannotDraw() {
        QFETCH(QString, text);
        QFETCH(int, side);
        QFETCH(QString, message);

        try {
            (void)QrCodeWriter::image(text, side);
            QFAIL("a picture was drawn");
        } catch (const InvalidArgumentError& error) {
            // Messages are compared word for word, so changing their wording breaks these rows.
            QCOMPARE(error.message(), message);
        }
    }
};

QTEST_MAIN(QrCodeWriterTest)
#include "qr_code_writer_test.moc"
