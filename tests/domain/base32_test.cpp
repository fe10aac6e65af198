/*
 * Checks the Base32 codec through three entry points. decodeSecret forgives spaces, lower case and
 * padding when it turns a user's secret into key bytes. The strict decode accepts only what encode
 * writes, and encode writes unpadded upper-case text. Each data function feeds its rows to the
 * matching test slot through QFETCH. Rejected secrets must raise FormatError with one fixed
 * message.
 */
#include "domain/base32.h"
#include "domain/format_error.h"

#include <QTest>

// Expected keys come from Python's base64.b32decode where it accepts the input. Secrets are
// compared with QVERIFY so a failure never prints them.
class Base32Test : public QObject {
    Q_OBJECT

private slots:
    void decodesSecret_data() {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QByteArray>("key");

        const QByteArray abcde = QByteArrayLiteral("abcde");
        // A null QString and a string of spaces both normalise to nothing, so decodeSecret returns
        // an empty key rather than throwing.
        QTest::newRow("empty secret gives an empty key") << QString() << QByteArray();
        QTest::newRow("only spaces give an empty key") << QStringLiteral("   ") << QByteArray();
        // Eight characters are 40 bits, exactly five bytes, so one full group decodes to abcde
        // with no leftover bits.
        QTest::newRow("one full group") << QStringLiteral("MFRGGZDF") << abcde;
        QTest::newRow("lower case equals upper case") << QStringLiteral("mfrggzdf") << abcde;
        QTest::newRow("mixed case with spaces between groups")
            << QStringLiteral(" mfRG gzDF ") << abcde;
        QTest::newRow("digits 2 to 7")
            << QStringLiteral("234567AB") << QByteArray::fromHex("d6f9df7c01");
        // The 32 alphabet characters in order give 160 bits, twenty bytes, so every symbol value
        // is decoded once.
        QTest::newRow("whole alphabet")
            << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567")
            << QByteArray::fromHex("00443214c74254b635cf84653a56d7c675be77df");
        QTest::newRow("RFC 6238 test secret") << QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ")
                                              << QByteArrayLiteral("12345678901234567890");
        // Padding is accepted: the two characters before it are a partial group of 2, 10 bits,
        // giving the single byte f.
        QTest::newRow("explicit padding") << QStringLiteral("MY======") << QByteArray("f");

        // A final partial group carries floor(5n/8) bytes, except lengths 1, 3 and 6 carry none.
        QTest::newRow("nine characters equal the first eight")
            << QStringLiteral("MFRGGZDFM") << abcde;
        QTest::newRow("partial group of 2") << QStringLiteral("MF") << QByteArray("a");
        QTest::newRow("partial group of 3 carries nothing")
            << QStringLiteral("MFR") << QByteArray();
        // Four characters are 20 bits: floor(20/8) gives two bytes, ab, and the remaining 4 bits
        // are dropped.
        QTest::newRow("partial group of 4") << QStringLiteral("MFRG") << QByteArray("ab");
        QTest::newRow("partial group of 5") << QStringLiteral("MFRGG") << QByteArray("abc");
        QTest::newRow("partial group of 6 carries nothing")
            << QStringLiteral("MFRGGZ") << QByteArray();
        QTest::newRow("partial group of 7") << QStringLiteral("MFRGGZD") << QByteArray("abcd");
        QTest::newRow("full group then partial group of 3")
            << QStringLiteral("MFRGGZDFMFR") << abcde;
        // Twelve characters split into a full group giving five bytes and a partial group of 4
        // giving two, seven bytes in all.
        QTest::newRow("full group then partial group of 4")
            << QStringLiteral("MFRGGZDFMFRG") << QByteArray("abcdeab");
        // Each 7 is the value 31, all five bits set. Twelve of them are 60 bits, so seven 0xff
        // bytes come out and the last 4 set bits are discarded without an error.
        QTest::newRow("leftover bits that are not zero are dropped")
            << QStringLiteral("777777777777") << QByteArray(7, '\xff');

        // Decoding stops at the first =, so only MF reaches the key. The later characters are
        // still checked against the alphabet, as the last rejection row shows.
        QTest::newRow("= in the middle cuts the rest")
            << QStringLiteral("MF=RGGZD") << QByteArray("a");
        QTest::newRow("letters after padding are ignored")
            << QStringLiteral("MFRGGZDF=MFRGGZDF") << abcde;
    }

    void decodesSecret() {
        QFETCH(QString, secret);
        QFETCH(QByteArray, key);
        QVERIFY(Base32::decodeSecret(secret) == key);
    }

    void rejectsCharactersOutsideTheAlphabet_data() {
        QTest::addColumn<QString>("secret");

        // Only the plain space is dropped as a separator; tab, line breaks and the no-break space
        // are rejected like any other foreign character.
        QTest::newRow("tab") << QStringLiteral("MFRG\tGZDF");
        QTest::newRow("line feed") << QStringLiteral("MFRG\nGZDF");
        QTest::newRow("carriage return") << QStringLiteral("MFRG\rGZDF");
        QTest::newRow("no-break space") << QStringLiteral("MFRG\u00a0GZDF");
        QTest::newRow("hyphen") << QStringLiteral("MFRG-GZDF");
        // The Base32 alphabet has only the digits 2 to 7, so 0, 1, 8 and 9 fall outside it.
        QTest::newRow("digit 0") << QStringLiteral("MFRG0GZD");
        QTest::newRow("digit 1") << QStringLiteral("MFRG1GZD");
        QTest::newRow("digit 8") << QStringLiteral("MFRG8GZD");
        QTest::newRow("digit 9") << QStringLiteral("MFRG9GZD");
        QTest::newRow("letter outside ASCII") << QStringLiteral("MFRG\u00e4GZD");
        QTest::newRow("full stop") << QStringLiteral("MFRGGZD.");
        // A letter after the padding is ignored in the decoding rows, but a foreign character
        // there still fails, so validation covers the whole string while decoding stops at =.
        QTest::newRow("bad character after the padding is still checked")
            << QStringLiteral("MF======0");
    }

    void rejectsCharactersOutsideTheAlphabet() {
        QFETCH(QString, secret);
        // Any other exception type escapes the catch and fails the test as an error, so each row
        // pins both the exception type and its exact message.
        try {
            (void)Base32::decodeSecret(secret);
            QFAIL("secret was accepted");
        } catch (const FormatError& error) {
            QCOMPARE(error.message(), QStringLiteral("Invalid Base32 characters"));
        }
    }

    void encodesKeys_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("text");

        // RFC 4648, section 10, without the padding.
        QTest::newRow("empty") << QByteArray() << QString();
        // One byte is 8 bits and two characters hold 10, so the last two bits are written as zeros
        // and no = padding follows.
        QTest::newRow("f") << QByteArray("f") << QStringLiteral("MY");
        QTest::newRow("fo") << QByteArray("fo") << QStringLiteral("MZXQ");
        QTest::newRow("foo") << QByteArray("foo") << QStringLiteral("MZXW6");
        QTest::newRow("foob") << QByteArray("foob") << QStringLiteral("MZXW6YQ");
        QTest::newRow("fooba") << QByteArray("fooba") << QStringLiteral("MZXW6YTB");
        QTest::newRow("foobar") << QByteArray("foobar") << QStringLiteral("MZXW6YTBOI");
        // Seven 0xff bytes are 56 bits: eleven 7s carry 55 of them, and the twelfth character
        // holds the last set bit followed by four zero bits, value 16, which is Q.
        QTest::newRow("high bits") << QByteArray(7, '\xff') << QStringLiteral("77777777777Q");
        QTest::newRow("RFC 6238 test secret") << QByteArrayLiteral("12345678901234567890")
                                              << QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
    }

    void encodesKeys() {
        QFETCH(QByteArray, key);
        QFETCH(QString, text);
        // Each row checks both directions, so decode must accept exactly the text encode writes.
        QVERIFY(Base32::encode(key) == text);
        QVERIFY(Base32::decode(text) == key);
    }

    void encodingRoundTripsEveryLength() {
        QByteArray key;
        // Lengths 0 to 70 hit every remainder modulo 5, so every kind of partial final group is
        // round-tripped many times.
        for (int length = 0; length <= 70; ++length) {
            QVERIFY2(Base32::decode(Base32::encode(key)) == key,
                     qPrintable(QString::number(length)));
            // The byte is appended after the check, so the key checked on each pass has exactly
            // length bytes; the cast wraps the product into a char, giving varied byte values.
            key.append(static_cast<char>(length * 37 + 11));
        }
    }

    void decodeDoesNotNormalise() {
        // The live refresh normalises once and decodes; decode itself must not hide spaces or
        // lower case, or the two paths could disagree about which secrets are valid.
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)Base32::decode(QStringLiteral("mfrggzdf")));
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)Base32::decode(QStringLiteral("MFRG GZDF")));
    }
};

QTEST_GUILESS_MAIN(Base32Test)
#include "base32_test.moc"
