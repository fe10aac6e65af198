/*
 * Tests Base64::decode against Qt's own encoder and against malformed input, checking the Status
 * it returns instead of an exception. Success must give Ok with the original bytes. Every failure
 * must give its specific status and an empty byte array.
 */
#include "domain/base64.h"

#include <QRandomGenerator>
#include <QTest>

// Registers the status enum with Qt's metatype system so it can be a test data column and be read
// back by QFETCH.
Q_DECLARE_METATYPE(Base64::Status)

class Base64Test : public QObject {
    Q_OBJECT

private slots:
    // Qt's encoder is the reference: every length around the group boundaries, and a large
    // buffer like a sealed list of thousands of accounts.
    void decodesWhatTheEncoderWrote() {
        // A fixed seed makes the random bytes, and so any failure, repeat on every run.
        QRandomGenerator random(7);
        // The small lengths cover each remainder modulo 3, so text with no padding, one = and two
        // = is decoded; the last length, 3 MiB plus one, leaves one byte over and ends in ==.
        for (const qsizetype length : {0, 1, 2, 3, 4, 5, 6, 7, 31, 32, 33, 3 * 1024 * 1024 + 1}) {
            // Zero-filling is skipped because the loop below overwrites every byte.
            QByteArray bytes(length, Qt::Uninitialized);
            for (char& byte : bytes)
                byte = static_cast<char>(random.bounded(256));
            const Base64::Decoded decoded = Base64::decode(bytes.toBase64());
            QCOMPARE(decoded.status, Base64::Status::Ok);
            QVERIFY2(decoded.bytes == bytes, qPrintable(QString::number(length)));
        }
    }

    void refusesWhatIsNotStrictBase64_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Base64::Status>("status");

        // The two literals join into six characters; strict decoding needs complete groups of
        // four, so six fails on length alone.
        QTest::newRow("length not a multiple of four") << QByteArray("QUJD"
                                                                     "QQ")
                                                       << Base64::Status::IllegalInputLength;
        QTest::newRow("padding left out") << QByteArray("QQ") << Base64::Status::IllegalInputLength;
        // A group may end in at most two =, and = may appear only at the end of the last group;
        // each padding row breaks one of these rules.
        QTest::newRow("three padding characters")
            << QByteArray("Q===") << Base64::Status::IllegalPadding;
        QTest::newRow("padding only") << QByteArray("====") << Base64::Status::IllegalPadding;
        QTest::newRow("padding inside") << QByteArray("QQ=C") << Base64::Status::IllegalPadding;
        QTest::newRow("padding in an earlier group")
            << QByteArray("QQ==QUJD") << Base64::Status::IllegalPadding;
        QTest::newRow("character outside the alphabet")
            << QByteArray("QUJ*") << Base64::Status::IllegalCharacter;
        QTest::newRow("URL-safe alphabet")
            << QByteArray("QU-_") << Base64::Status::IllegalCharacter;
        QTest::newRow("line break") << QByteArray("QU\nD") << Base64::Status::IllegalCharacter;
        QTest::newRow("leading space") << QByteArray(" QUJ") << Base64::Status::IllegalCharacter;
        // The explicit length keeps the embedded zero byte, which would otherwise end the literal
        // after two characters.
        QTest::newRow("a zero byte") << QByteArray("QU\0D", 4) << Base64::Status::IllegalCharacter;
    }

    void refusesWhatIsNotStrictBase64() {
        QFETCH(QByteArray, text);
        QFETCH(Base64::Status, status);
        const Base64::Decoded decoded = Base64::decode(text);
        QCOMPARE(decoded.status, status);
        // A refused input must not hand back partly decoded bytes.
        QVERIFY(decoded.bytes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(Base64Test)
#include "base64_test.moc"
