/*
 * Tests EncryptionService, which seals a string under a password into a compact JSON envelope
 * holding a Base64 iv and data, and opens it again. The tests pin down the scheme: the key is the
 * SHA-256 of the password's UTF-8 bytes, and the data is AES-256 in counter mode over
 * PKCS#7-padded plaintext, checked against fixed bytes and, when it is installed, the openssl
 * tool. Most tests inject a RandomBytes source that always returns countingIv(), which makes
 * encryption repeatable. envelopeOfPaddedBytes relies on that to forge envelopes with chosen
 * padded plaintext, so tests can reach the pad check and the UTF-8 decoder. Failures are checked
 * by exact error text and by AppError subclass.
 */
#include "domain/format_error.h"
#include "domain/invalid_argument_error.h"
#include "domain/range_error.h"
#include "domain/type_error.h"
#include "services/encryption_service.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

// Selects which AppError subclass decryptFailures expects for a row's error, checked with
// dynamic_cast.
enum class ErrorKind { Format, Type, Range, InvalidArgument };
// What tamperedEnvelope expects after one bit is flipped: the plaintext with the same bit flipped,
// the pad error, or either the pad error or a changed plaintext.
enum class TamperOutcome { FlippedText, PadBlockError, FailsOrDiffers };

// The exact text of a pad check failure, shared by the wrong-password, forged-padding and
// tampering tests.
const QString padBlockError = QStringLiteral("Invalid argument: Invalid or corrupted pad block");
const QString testPassword = QStringLiteral("correct horse battery staple");

// Ignores the requested byte count and returns the same bytes on every call, so every encryption
// by a service built with it uses the same IV and gives the same envelope.
RandomBytes fixedRandom(const QByteArray& bytes) {
    return [bytes](int) { return bytes; };
}

QByteArray countingIv() {
    return QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
}

// PKCS#7 padding for 16-byte blocks: pad is 1 to 16, never 0, so 15 bytes gain one 0x01 and 16
// bytes gain a full block of sixteen 0x10 bytes.
QByteArray pkcs7(QByteArray bytes) {
    const int pad = 16 - int(bytes.size() % 16);
    return bytes.append(QByteArray(pad, char(pad)));
}

// XORs byte by byte over the length of a; b must be at least as long as a.
QByteArray xorBytes(const QByteArray& a, const QByteArray& b) {
    QByteArray result(a.size(), '\0');
    for (qsizetype i = 0; i < a.size(); ++i) {
        result[i] = char(a.at(i) ^ b.at(i));
    }
    return result;
}

struct Envelope {
    QByteArray iv;
    QByteArray data;
};

// Parses with nlohmann ordered_json and decodes both members from Base64; a missing member throws
// from at().
Envelope splitEnvelope(const QString& envelope) {
    const auto json = nlohmann::ordered_json::parse(envelope.toStdString());
    return {QByteArray::fromBase64(QByteArray::fromStdString(json.at("iv").get<std::string>())),
            QByteArray::fromBase64(QByteArray::fromStdString(json.at("data").get<std::string>()))};
}

// Rebuilds an envelope in the same compact member order that encrypt produces, so decrypt sees
// only the bytes a test changed.
QString joinEnvelope(const QByteArray& iv, const QByteArray& data) {
    return QStringLiteral(R"({"iv":"%1","data":"%2"})")
        .arg(QString::fromLatin1(iv.toBase64()), QString::fromLatin1(data.toBase64()));
}

// An envelope whose padded plaintext is exactly `raw` under testPassword and countingIv(). Counter
// mode lets us forge it: encrypt filler of the same padded length, then swap the plaintext by XOR.
QString envelopeOfPaddedBytes(const QByteArray& raw) {
    // raw.size() must be a nonzero multiple of 16. Then filler one byte shorter pads to exactly
    // raw.size(), e.g. 15 bytes of filler gain one 0x01 to make 16, and the keystream covers every
    // byte of raw.
    const QByteArray filler(raw.size() - 1, 'A');
    const EncryptionService service(fixedRandom(countingIv()));
    const Envelope sealed =
        splitEnvelope(service.encrypt(QString::fromLatin1(filler), testPassword));
    // Ciphertext XOR the known padded plaintext gives the keystream for countingIv() under the
    // test key.
    const QByteArray keystream = xorBytes(sealed.data, pkcs7(filler));
    return joinEnvelope(sealed.iv, xorBytes(keystream, raw));
}

// Base64 of byteCount copies of one byte; 16 bytes give 24 characters ending in ==, 12 bytes give
// 16 characters with no padding.
QString base64Of(int byteCount) {
    return QString::fromLatin1(QByteArray(byteCount, '\x5a').toBase64());
}

QString validIv() {
    return base64Of(16);
}

// Runs the openssl command-line tool; the input goes through stdin so nothing secret is on the
// command line or in the test output.
QByteArray runOpenssl(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    // An empty result stands for every failure, so callers catch it by comparing sizes or
    // contents.
    if (!process.waitForStarted()) {
        return {};
    }
    process.write(input);
    // Closing the write channel sends end of file; without it openssl would keep waiting for
    // input.
    process.closeWriteChannel();
    process.waitForFinished();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput();
}

// Adds one to a big-endian number of any width: bytes are bumped from the last, and a byte that
// wraps to zero carries into the one before. E.g. 00..00ff becomes 00..0100, and all 0xff becomes
// all zero.
QByteArray incrementCounter(QByteArray counter) {
    for (qsizetype i = counter.size() - 1; i >= 0; --i) {
        counter[i] = char(quint8(counter.at(i)) + 1);
        if (counter.at(i) != 0) {
            break;
        }
    }
    return counter;
}

} // namespace

// Registering the enums lets them serve as QTest data columns read with QFETCH.
Q_DECLARE_METATYPE(ErrorKind)
Q_DECLARE_METATYPE(TamperOutcome)

class EncryptionServiceTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs each _data slot first to fill a table, then runs the matching slot once per row.
    void deriveKeyIsSha256OfUtf8_data();
    void deriveKeyIsSha256OfUtf8();
    void knownAnswer();
    void matchesOpensslOracle_data();
    void matchesOpensslOracle();
    void roundTrip_data();
    void roundTrip();
    void freshIvForEveryEncryption();
    void envelopeShape_data();
    void envelopeShape();
    void wrongPasswordFailsThePadCheck_data();
    void wrongPasswordFailsThePadCheck();
    void decryptFailures_data();
    void decryptFailures();
    void malformedUtf8DecodesLeniently_data();
    void malformedUtf8DecodesLeniently();
    void tamperedEnvelope_data();
    void tamperedEnvelope();
    void shortRandomOutputIsRefused();
};

void EncryptionServiceTest::deriveKeyIsSha256OfUtf8_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("keyHex");

    // Expected digests are lowercase hex, compared against toHex(), which also writes lowercase.
    QTest::newRow("empty password")
        << QString()
        << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    QTest::newRow("ascii")
        << testPassword
        << QByteArray("c4bbcb1fbec99d65bf59d85c8cb62ee2db963f0fe106f483d9afa73bd4e39a8a");
    // The accented letters and euro sign take several bytes each in UTF-8, so this row fails
    // unless the password is hashed in exactly that encoding.
    QTest::newRow("accents and euro sign hashed as UTF-8")
        << QStringLiteral("p\u00e4ssw\u00f6rd\u20ac")
        << QByteArray("a21df308cd4727ccf738c2959ebd490274e932b54462749cdaf9f10f1f696ba2");
}

void EncryptionServiceTest::deriveKeyIsSha256OfUtf8() {
    QFETCH(QString, password);
    QFETCH(QByteArray, keyHex);

    // _deriveKey is called without an instance; AES-256 needs the 32 bytes checked next.
    const QByteArray key = EncryptionService::_deriveKey(password);
    QCOMPARE(key.size(), 32);
    QVERIFY(key.toHex() == keyHex);
}

void EncryptionServiceTest::knownAnswer() {
    // Expected bytes come from `openssl dgst -sha256` and `openssl enc -aes-256-ctr -nopad` run by
    // hand on the PKCS#7-padded plaintext.
    const QString plaintext =
        QStringLiteral(R"({"codes":[{"issuer":"Example","account":"a@b.c"}]})");
    // The data member decodes to 64 bytes, four blocks, and the iv member is countingIv() because
    // fixedRandom supplies it.
    const QString expected = QStringLiteral(
        R"({"iv":"AAECAwQFBgcICQoLDA0ODw==","data":"bF7JAhjEYB+pOFhaJB5BOuSo8+04LU3ChxY+bB7BikjPJxn2B2SZC1ySdptB54p6qyxcuL7mf/5i8wWRZ7YdQw=="})");
    const EncryptionService service(fixedRandom(countingIv()));

    const QString envelope = service.encrypt(plaintext, testPassword);

    QCOMPARE(envelope, expected);
    // Decrypting the fixed envelope checks the reverse path against known bytes, not only a round
    // trip.
    QCOMPARE(service.decrypt(expected, testPassword), plaintext);
}

void EncryptionServiceTest::matchesOpensslOracle_data() {
    QTest::addColumn<QString>("plaintext");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("iv");

    // Empty plaintext pads to one block of sixteen 0x10 bytes.
    QTest::newRow("empty plaintext is one padding block")
        << QString() << testPassword << countingIv();
    QTest::newRow("one full block gains a padding block")
        << QStringLiteral("0123456789abcdef") << QStringLiteral("pw") << countingIv();
    QTest::newRow("non-ascii text and password")
        << QStringLiteral("Gr\u00fc\u00dfe \u2603 \U0001F511 over several blocks of text")
        << QStringLiteral("\u00e9t\u00e9 2024")
        << QByteArray::fromHex("8899aabbccddeeff0011223344556677");
    // With every IV byte 0xff, the second counter block wraps to all zero and the later ones count
    // 1, 2.
    QTest::newRow("counter wraps from all ones to zero")
        << QStringLiteral("three blocks of text so the counter must wrap around") << testPassword
        << QByteArray(16, '\xff');
    // The third counter block carries through the eight low 0xff bytes and the 0xff at byte 7, so
    // byte 6 becomes 01 and every byte after it becomes 00.
    QTest::newRow("carry crosses the low 64 bits")
        << QStringLiteral("three blocks of text so the carry reaches the high half") << testPassword
        << QByteArray::fromHex("00000000000000fffffffffffffffffe");
}

void EncryptionServiceTest::matchesOpensslOracle() {
    QFETCH(QString, plaintext);
    QFETCH(QString, password);
    QFETCH(QByteArray, iv);
    // QSKIP here skips only the current row.
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
        QSKIP("openssl command-line tool not installed");
    }

    const Envelope sealed =
        splitEnvelope(EncryptionService(fixedRandom(iv)).encrypt(plaintext, password));
    const QByteArray padded = pkcs7(plaintext.toUtf8());
    // dgst -r prints the hex digest before the input name, so the first 64 characters are the key;
    // a failed run gives an empty result and the size check stops the row.
    const QByteArray keyHex = runOpenssl({"dgst", "-sha256", "-r"}, password.toUtf8()).left(64);
    QCOMPARE(keyHex.size(), 64);

    // -nopad because padded already holds the PKCS#7 padding the service adds before counter mode.
    const QByteArray viaCtr = runOpenssl({"enc", "-aes-256-ctr", "-K", QString::fromLatin1(keyHex),
                                          "-iv", QString::fromLatin1(iv.toHex()), "-nopad"},
                                         padded);

    // A second oracle that does not trust anyone's counter mode: encrypt the counter blocks,
    // incremented here as one 128-bit big-endian number, with plain AES and XOR them in.
    QByteArray counters;
    // padded is a multiple of 16, so the loop stops with exactly as many counter bytes as
    // plaintext bytes.
    for (QByteArray counter = iv; counters.size() < padded.size();
         counter = incrementCounter(counter)) {
        counters += counter;
    }
    const QByteArray keystream =
        runOpenssl({"enc", "-aes-256-ecb", "-K", QString::fromLatin1(keyHex), "-nopad"}, counters);

    QCOMPARE(sealed.iv, iv);
    QCOMPARE(sealed.data, viaCtr);
    // Both oracles must agree with the service byte for byte.
    QCOMPARE(sealed.data, xorBytes(padded, keystream));
}

void EncryptionServiceTest::roundTrip_data() {
    QTest::addColumn<QString>("plaintext");
    QTest::addColumn<QString>("password");

    QTest::newRow("ascii") << QStringLiteral(R"({"codes":[]})") << testPassword;
    QTest::newRow("empty plaintext") << QString() << testPassword;
    QTest::newRow("empty password") << QStringLiteral("payload") << QString();
    QTest::newRow("exactly one block") << QStringLiteral("0123456789abcdef") << testPassword;
    QTest::newRow("non-ascii plaintext and password")
        << QStringLiteral("\u00c5ngstr\u00f6m \u6771\u4eac \U0001F600")
        << QStringLiteral("m\u00f6t\u00f6rhead\u00e9");
    QTest::newRow("surrounding spaces in the password are kept")
        << QStringLiteral("payload") << QStringLiteral("  spaced  ");
    // 100000 is a multiple of 16, so this payload gains a full pad block and seals to 100016
    // bytes.
    QTest::newRow("large payload") << QString(100000, QLatin1Char('x')) << testPassword;
}

void EncryptionServiceTest::roundTrip() {
    QFETCH(QString, plaintext);
    QFETCH(QString, password);
    // Built without a source, the service picks its own IVs, so only the round trip is checked.
    const EncryptionService service;

    QCOMPARE(service.decrypt(service.encrypt(plaintext, password), password), plaintext);
}

void EncryptionServiceTest::freshIvForEveryEncryption() {
    const EncryptionService service;
    const QString plaintext = QStringLiteral(R"({"codes":[]})");

    const QString first = service.encrypt(plaintext, testPassword);
    const QString second = service.encrypt(plaintext, testPassword);

    // With one key, reusing a counter-mode IV would reuse the keystream, so the IVs must differ.
    QVERIFY(splitEnvelope(first).iv != splitEnvelope(second).iv);
    QVERIFY(first != second);
    QCOMPARE(service.decrypt(first, testPassword), plaintext);
    QCOMPARE(service.decrypt(second, testPassword), plaintext);
}

void EncryptionServiceTest::envelopeShape_data() {
    QTest::addColumn<int>("plaintextBytes");
    QTest::addColumn<int>("ciphertextBytes");

    // Worked sizes: 0 bytes pad to 16, 15 to 16, 31 to 32, and 32 gains a full pad block to reach
    // 48, as does 33.
    QTest::newRow("0 bytes") << 0 << 16;
    QTest::newRow("15 bytes") << 15 << 16;
    QTest::newRow("31 bytes") << 31 << 32;
    QTest::newRow("32 bytes") << 32 << 48;
    QTest::newRow("33 bytes") << 33 << 48;
}

void EncryptionServiceTest::envelopeShape() {
    QFETCH(int, plaintextBytes);
    QFETCH(int, ciphertextBytes);
    // Compact, members in order, standard alphabet, nothing after the closing brace.
    const QRegularExpression shape(QStringLiteral(
        "^\\{\"iv\":\"([A-Za-z0-9+/]{22}==)\",\"data\":\"([A-Za-z0-9+/]+={0,2})\"\\}$"));

    // 'p' is ASCII, so plaintextBytes characters are also plaintextBytes UTF-8 bytes.
    const QString envelope =
        EncryptionService().encrypt(QString(plaintextBytes, QLatin1Char('p')), testPassword);

    const auto match = shape.match(envelope);
    QVERIFY2(match.hasMatch(), qPrintable(envelope));
    // 16 IV bytes encode to 24 characters.
    QCOMPARE(match.captured(1).size(), 24);
    QCOMPARE(QByteArray::fromBase64(match.captured(2).toLatin1()).size(), ciphertextBytes);
}

void EncryptionServiceTest::wrongPasswordFailsThePadCheck_data() {
    QTest::addColumn<QString>("encryptPassword");
    QTest::addColumn<QString>("decryptPassword");

    QTest::newRow("different password") << testPassword << QStringLiteral("Tr0ub4dor&3");
    // toUpper changes the letters and a trailing space adds a byte, so both give a different
    // SHA-256 key.
    QTest::newRow("differs only in case") << testPassword << testPassword.toUpper();
    QTest::newRow("trailing space is not trimmed") << testPassword << testPassword + u' ';
    // In UTF-8, é is two bytes and e is one.
    QTest::newRow("accent dropped") << QStringLiteral("caf\u00e9") << QStringLiteral("cafe");
}

void EncryptionServiceTest::wrongPasswordFailsThePadCheck() {
    QFETCH(QString, encryptPassword);
    QFETCH(QString, decryptPassword);
    // A fixed IV makes the wrong key's output the same on every run, so the result is repeatable.
    const EncryptionService service(fixedRandom(countingIv()));
    const QString envelope = service.encrypt(QStringLiteral(R"({"codes":[]})"), encryptPassword);

    try {
        (void)service.decrypt(envelope, decryptPassword);
        QFAIL("decrypt succeeded with the wrong password");
    } catch (const InvalidArgumentError& error) {
        // Only InvalidArgumentError is caught; any other exception escapes and fails the test.
        QCOMPARE(error.text(), padBlockError);
    }
}

void EncryptionServiceTest::decryptFailures_data() {
    QTest::addColumn<QString>("envelope");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("text");

    // Inserts members as given, with no JSON escaping, so rows can plant raw escape sequences and
    // broken Base64.
    const auto envelopeWith = [](const QString& iv, const QString& data) {
        return QStringLiteral(R"({"iv":"%1","data":"%2"})").arg(iv, data);
    };
    const QString endOfInput = QStringLiteral("FormatException: Unexpected end of input");
    const QString badCharacter =
        QStringLiteral("FormatException: Invalid character in Base64 text");
    const QString badLength = QStringLiteral("FormatException: Invalid length of Base64 text");
    const QString badPadding = QStringLiteral("FormatException: Invalid padding in Base64 text");
    const QString notBlockMultiple = QStringLiteral(
        "Invalid argument: Input data length must be a multiple of cipher's block size");

    QTest::newRow("empty text") << QString() << ErrorKind::Format << endOfInput;
    QTest::newRow("not JSON") << QStringLiteral("secret plaintext") << ErrorKind::Format
                              << QStringLiteral(
                                     "FormatException: Unexpected character at offset 0");
    QTest::newRow("truncated object")
        << QStringLiteral(R"({"iv":"AAEC)") << ErrorKind::Format << endOfInput;
    // The envelope is 67 characters: 7 for {"iv":", 24 for the IV, 10 for ","data":", 24 for the
    // data and 2 for the closing quote and brace, so the extra x sits at offset 67.
    QTest::newRow("text after the object")
        << envelopeWith(validIv(), base64Of(16)) + u'x' << ErrorKind::Format
        << QStringLiteral("FormatException: Unexpected character at offset 67");
    QTest::newRow("top level is an array")
        << QStringLiteral("[]") << ErrorKind::Type
        << QStringLiteral("TypeError: expected a JSON object, got array");
    QTest::newRow("top level is a string")
        << QStringLiteral(R"("abc")") << ErrorKind::Type
        << QStringLiteral("TypeError: expected a JSON object, got string");
    QTest::newRow("top level is null")
        << QStringLiteral("null") << ErrorKind::Type
        << QStringLiteral("TypeError: expected a JSON object, got null");
    // The text says initialisation vector rather than iv, since the case-insensitive word check in
    // decryptFailures rejects IV.
    QTest::newRow("iv missing") << QStringLiteral(R"({"data":"%1"})").arg(base64Of(16))
                                << ErrorKind::Type
                                << QStringLiteral(
                                       "TypeError: the initialisation vector member is missing");
    QTest::newRow("iv is a number")
        << QStringLiteral(R"({"iv":16,"data":"%1"})").arg(base64Of(16)) << ErrorKind::Type
        << QStringLiteral(
               "TypeError: expected the initialisation vector member to be a string, got number");
    QTest::newRow("data missing") << QStringLiteral(R"({"iv":"%1"})").arg(validIv())
                                  << ErrorKind::Type
                                  << QStringLiteral("TypeError: the ciphertext member is missing");
    QTest::newRow("data is null")
        << QStringLiteral(R"({"iv":"%1","data":null})").arg(validIv()) << ErrorKind::Type
        << QStringLiteral("TypeError: expected the ciphertext member to be a string, got null");
    QTest::newRow("data is an array")
        << QStringLiteral(R"({"iv":"%1","data":["x"]})").arg(validIv()) << ErrorKind::Type
        << QStringLiteral("TypeError: expected the ciphertext member to be a string, got array");
    QTest::newRow("iv has a character outside Base64")
        << envelopeWith(QStringLiteral("AAECAwQFBgcICQoLDA0OD*=="), base64Of(16))
        << ErrorKind::Format << badCharacter;
    QTest::newRow("data uses the URL-safe alphabet")
        << envelopeWith(validIv(), QStringLiteral("AAAA-_AA")) << ErrorKind::Format << badCharacter;
    // The doubled backslashes put JSON escapes into the text, so the parsed string holds a real CR
    // LF that the Base64 decoder must reject.
    QTest::newRow("data wrapped with CRLF line breaks")
        << envelopeWith(validIv(), base64Of(12) + QStringLiteral("\\r\\n") + base64Of(12) +
                                       QStringLiteral("\\r\\n"))
        << ErrorKind::Format << badCharacter;
    // Dropping == leaves 22 characters, which is not a multiple of 4.
    QTest::newRow("data lacks its padding")
        << envelopeWith(validIv(), base64Of(16).chopped(2)) << ErrorKind::Format << badLength;
    QTest::newRow("data has padding in the middle")
        << envelopeWith(validIv(), QStringLiteral("QQ==QQ==")) << ErrorKind::Format << badPadding;
    QTest::newRow("iv empty") << envelopeWith(QString(), base64Of(16)) << ErrorKind::InvalidArgument
                              << QStringLiteral(
                                     "Invalid argument: IV must be 16 bytes long, not 0");
    QTest::newRow("iv of 8 bytes")
        << envelopeWith(base64Of(8), base64Of(16)) << ErrorKind::InvalidArgument
        << QStringLiteral("Invalid argument: IV must be 16 bytes long, not 8");
    QTest::newRow("iv of 17 bytes")
        << envelopeWith(base64Of(17), base64Of(16)) << ErrorKind::InvalidArgument
        << QStringLiteral("Invalid argument: IV must be 16 bytes long, not 17");
    // Empty data is a RangeError rather than the block-size error, so an empty ciphertext is told
    // apart from 15 bytes.
    QTest::newRow("data empty") << envelopeWith(validIv(), QString()) << ErrorKind::Range
                                << QStringLiteral(
                                       "RangeError: Index out of range: the ciphertext is empty");
    QTest::newRow("data of 15 bytes")
        << envelopeWith(validIv(), base64Of(15)) << ErrorKind::InvalidArgument << notBlockMultiple;
    QTest::newRow("data of 33 bytes")
        << envelopeWith(validIv(), base64Of(33)) << ErrorKind::InvalidArgument << notBlockMultiple;
    // PKCS#7 never produces a pad value of 0.
    QTest::newRow("pad byte zero") << envelopeOfPaddedBytes(QByteArray(15, 'x') + '\x00')
                                   << ErrorKind::InvalidArgument << padBlockError;
    // 0x11 is 17, more than one 16-byte block of padding.
    QTest::newRow("pad byte 17") << envelopeOfPaddedBytes(QByteArray(31, 'x') + '\x11')
                                 << ErrorKind::InvalidArgument << padBlockError;
    // The last byte 4 claims four pad bytes, but one of them is 3.
    QTest::newRow("pad bytes disagree")
        << envelopeOfPaddedBytes(QByteArray(12, 'x') + QByteArray("\x04\x03\x04\x04", 4))
        << ErrorKind::InvalidArgument << padBlockError;
    // The last byte 0x0f claims fifteen pad bytes, but fourteen of them are 0x10.
    QTest::newRow("full pad block with one wrong byte")
        << envelopeOfPaddedBytes(QByteArray(16, 'x') + QByteArray(15, '\x10') + '\x0f')
        << ErrorKind::InvalidArgument << padBlockError;
}

void EncryptionServiceTest::decryptFailures() {
    QFETCH(QString, envelope);
    QFETCH(ErrorKind, kind);
    QFETCH(QString, text);
    // testPassword is the password envelopeOfPaddedBytes encrypts under, so forged rows decrypt to
    // their chosen bytes and reach the pad check.
    const EncryptionService service;

    try {
        (void)service.decrypt(envelope, testPassword);
        QFAIL("decrypt accepted a broken envelope");
    } catch (const AppError& error) {
        QCOMPARE(error.text(), text);
        switch (kind) {
        case ErrorKind::Format:
            QVERIFY(dynamic_cast<const FormatError*>(&error) != nullptr);
            break;
        case ErrorKind::Type:
            QVERIFY(dynamic_cast<const TypeError*>(&error) != nullptr);
            // The import classifies failures by these words; a type error must not be mistaken
            // for a wrong password or a damaged key.
            for (const char* word :
                 {"Invalid", "password", "decrypt", "salt", "IV", "parse", "format", "encoding"}) {
                QVERIFY2(!error.text().contains(QLatin1String(word), Qt::CaseInsensitive), word);
            }
            break;
        case ErrorKind::Range:
            QVERIFY(dynamic_cast<const RangeError*>(&error) != nullptr);
            break;
        case ErrorKind::InvalidArgument:
            QVERIFY(dynamic_cast<const InvalidArgumentError*>(&error) != nullptr);
            break;
        }
    }
}

void EncryptionServiceTest::malformedUtf8DecodesLeniently_data() {
    QTest::addColumn<QByteArray>("plaintextBytes");
    QTest::addColumn<QString>("decoded");

    // Invalid UTF-8 is replaced with U+FFFD rather than rejected.
    QTest::newRow("stray 0xff byte") << QByteArray("ok\xffok") << QStringLiteral("ok\ufffdok");
    QTest::newRow("sequence cut short at the end")
        << QByteArray("ab\xe2\x82") << QStringLiteral("ab\ufffd\ufffd");
}

void EncryptionServiceTest::malformedUtf8DecodesLeniently() {
    QFETCH(QByteArray, plaintextBytes);
    QFETCH(QString, decoded);

    // Padding first is needed because envelopeOfPaddedBytes takes already padded bytes; this is
    // how bytes that no QString encodes to get encrypted.
    const QString envelope = envelopeOfPaddedBytes(pkcs7(plaintextBytes));

    QCOMPARE(EncryptionService().decrypt(envelope, testPassword), decoded);
}

void EncryptionServiceTest::tamperedEnvelope_data() {
    QTest::addColumn<bool>("inIv");
    QTest::addColumn<int>("index");
    QTest::addColumn<TamperOutcome>("outcome");

    // The plaintext is 40 bytes: blocks 0 and 1 are text, block 2 holds 8 text bytes and 8 bytes
    // of padding.
    QTest::newRow("iv first byte") << true << 0 << TamperOutcome::FailsOrDiffers;
    QTest::newRow("iv last byte") << true << 15 << TamperOutcome::FailsOrDiffers;
    QTest::newRow("block 0 first byte") << false << 0 << TamperOutcome::FlippedText;
    QTest::newRow("block 1 middle byte") << false << 23 << TamperOutcome::FlippedText;
    QTest::newRow("block 2 text byte") << false << 39 << TamperOutcome::FlippedText;
    // Byte 40 is the first 0x08 pad byte; flipped to 0x09, it no longer matches the other seven.
    QTest::newRow("block 2 first padding byte") << false << 40 << TamperOutcome::PadBlockError;
    // Byte 47 becomes 0x09, claiming nine pad bytes, but the ninth from the end is the text byte
    // D.
    QTest::newRow("block 2 last byte") << false << 47 << TamperOutcome::PadBlockError;
}

void EncryptionServiceTest::tamperedEnvelope() {
    QFETCH(bool, inIv);
    QFETCH(int, index);
    QFETCH(TamperOutcome, outcome);
    const QString plaintext = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
    const EncryptionService service(fixedRandom(countingIv()));
    Envelope sealed = splitEnvelope(service.encrypt(plaintext, testPassword));
    // region refers into sealed, so the XOR below changes the envelope that gets rejoined.
    QByteArray& region = inIv ? sealed.iv : sealed.data;
    region[index] = char(region.at(index) ^ 0x01);

    QString result;
    // An empty errorText after the try means decrypt returned normally.
    QString errorText;
    try {
        result = service.decrypt(joinEnvelope(sealed.iv, sealed.data), testPassword);
    } catch (const AppError& error) {
        errorText = error.text();
    }

    switch (outcome) {
    case TamperOutcome::FlippedText: {
        // Counter mode flips exactly the plaintext bit under the flipped ciphertext bit.
        QString flipped = plaintext;
        // The plaintext is ASCII, so byte index equals character index; e.g. index 0 turns '0'
        // (0x30) into '1' (0x31).
        flipped[index] = QChar(flipped.at(index).unicode() ^ 0x01);
        QCOMPARE(errorText, QString());
        QCOMPARE(result, flipped);
        break;
    }
    case TamperOutcome::PadBlockError:
        QCOMPARE(errorText, padBlockError);
        break;
    case TamperOutcome::FailsOrDiffers:
        QVERIFY2(errorText == padBlockError || (errorText.isEmpty() && result != plaintext),
                 qPrintable(errorText));
        break;
    }
}

void EncryptionServiceTest::shortRandomOutputIsRefused() {
    // A short IV would make the cipher read past the buffer; a broken source must fail loudly.
    const EncryptionService service(fixedRandom(QByteArray(8, '\x01')));

    // Passes when encrypt throws AppError or a subclass of it.
    QVERIFY_THROWS_EXCEPTION(AppError, (void)service.encrypt(QStringLiteral("x"), testPassword));
}

// Runs the slots under a QCoreApplication; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(EncryptionServiceTest)
#include "encryption_service_test.moc"
