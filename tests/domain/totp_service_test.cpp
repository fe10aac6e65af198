#include "domain/format_error.h"
#include "domain/totp_service.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// The public test key of RFC 4226 and RFC 6238, and its Base32 form.
const QByteArray rfcKey = QByteArrayLiteral("12345678901234567890");
const QString rfcSecret = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");

constexpr qint64 msPerSecond = 1000;

} // namespace

// Secrets other than the RFC one are never passed to QCOMPARE, so a failure shows codes only.
class TOTPServiceTest : public QObject {
    Q_OBJECT

private slots:
    void generatesHotpValues_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<QString>("code");

        // RFC 4226, appendix D.
        const QStringList appendixD{"755224", "287082", "359152", "969429", "338314",
                                    "254676", "287922", "162583", "399871", "520489"};
        for (int counter = 0; counter < appendixD.size(); ++counter) {
            QTest::addRow("RFC 4226 counter %d", counter)
                << rfcKey << qint64(counter) << appendixD.at(counter);
        }
        // Computed with Python's hmac module.
        QTest::newRow("three leading zeros stay") << rfcKey << qint64(44) << "000152";
        QTest::newRow("empty key") << QByteArray() << qint64(37037036) << "743009";
        QByteArray longKey;
        for (char byte = 1; byte <= 80; ++byte) {
            longKey.append(byte);
        }
        QTest::newRow("key longer than the HMAC block is hashed first")
            << longKey << qint64(37037036) << "251779";
    }

    void generatesHotpValues() {
        QFETCH(QByteArray, key);
        QFETCH(qint64, counter);
        QFETCH(QString, code);
        QCOMPARE(TOTPService::_generateTOTP(key, counter), code);
    }

    void reproducesRfc6238Vectors_data() {
        QTest::addColumn<qint64>("unixSeconds");
        QTest::addColumn<QString>("code");

        // RFC 6238, appendix B, SHA-1, last six of the eight digits.
        QTest::newRow("59 s") << qint64(59) << "287082";
        QTest::newRow("1111111109 s, leading zero") << qint64(1111111109) << "081804";
        QTest::newRow("1111111111 s, next step") << qint64(1111111111) << "050471";
        QTest::newRow("1234567890 s, two leading zeros") << qint64(1234567890) << "005924";
        QTest::newRow("2000000000 s") << qint64(2000000000) << "279037";
        QTest::newRow("20000000000 s, beyond 32-bit seconds") << qint64(20000000000) << "353130";
    }

    void reproducesRfc6238Vectors() {
        QFETCH(qint64, unixSeconds);
        QFETCH(QString, code);
        QCOMPARE(TOTPService::_generateTOTP(rfcKey, unixSeconds / 30), code);
        // The milliseconds within the second must not move the step.
        QCOMPARE(TOTPService::generateCode(rfcSecret, unixSeconds * msPerSecond), code);
        QCOMPARE(TOTPService::generateCode(rfcSecret, unixSeconds * msPerSecond + 999), code);
    }

    void codeChangesExactlyAtTheStepBoundary() {
        const qint64 boundaryMs = 1111111110 * msPerSecond;
        QCOMPARE(TOTPService::generateCode(rfcSecret, boundaryMs - 1), "081804");
        QCOMPARE(TOTPService::generateCode(rfcSecret, boundaryMs), "050471");
        QCOMPARE(TOTPService::generateCode(rfcSecret, boundaryMs + TOTPService::stepMs - 1),
                 "050471");
    }

    void normalisesTheSecret() {
        const qint64 nowMs = 1234567890 * msPerSecond;
        QCOMPARE(TOTPService::generateCode(
                     QStringLiteral("gezd gnbv gy3t qojq gezd gnbv gy3t qojq"), nowMs),
                 "005924");
        QCOMPARE(TOTPService::generateCode(QString(), nowMs),
                 TOTPService::_generateTOTP(QByteArray(), nowMs / TOTPService::stepMs));
    }

    void rejectsAnInvalidSecret_data() {
        QTest::addColumn<QString>("secret");
        QTest::newRow("tab between groups") << QStringLiteral("GEZD\tGNBV");
        QTest::newRow("line break between groups") << QStringLiteral("GEZD\nGNBV");
        QTest::newRow("hyphen between groups") << QStringLiteral("GEZD-GNBV");
        QTest::newRow("digits 0189") << QStringLiteral("GEZD0189");
    }

    void rejectsAnInvalidSecret() {
        QFETCH(QString, secret);
        try {
            (void)TOTPService::generateCode(secret, 0);
            QFAIL("secret was accepted");
        } catch (const FormatError& error) {
            QCOMPARE(error.text(), QStringLiteral("FormatException: Invalid Base32 characters"));
        }
    }

    void reportsTheEndOfTheStep_data() {
        QTest::addColumn<qint64>("nowMs");
        QTest::addColumn<int>("secondsRemaining");
        QTest::addColumn<qint64>("validUntilMs");

        const qint64 boundary = 1111111110 * msPerSecond;
        QTest::newRow("epoch") << qint64(0) << 30 << qint64(30000);
        QTest::newRow("multiple of 30 s") << boundary << 30 << boundary + 30000;
        QTest::newRow("1 ms after the boundary") << boundary + 1 << 30 << boundary + 30000;
        QTest::newRow("1 ms before the boundary") << boundary - 1 << 1 << boundary;
        QTest::newRow("start of the last second") << boundary - 1000 << 1 << boundary;
        QTest::newRow("1 ms before the last second") << boundary - 1001 << 2 << boundary;
        QTest::newRow("middle of a step") << boundary + 15500 << 15 << boundary + 30000;
        QTest::newRow("year 2603") << qint64(20000000000000) << 10 << qint64(20000000010000);
        QTest::newRow("1 ms before the epoch") << qint64(-1) << 1 << qint64(0);
        QTest::newRow("30 s before the epoch") << qint64(-30000) << 30 << qint64(0);
    }

    void reportsTheEndOfTheStep() {
        QFETCH(qint64, nowMs);
        QFETCH(int, secondsRemaining);
        QFETCH(qint64, validUntilMs);
        QCOMPARE(TOTPService::getSecondsRemaining(nowMs), secondsRemaining);
        QCOMPARE(TOTPService::validUntilMs(nowMs), validUntilMs);
        const DateTime validUntil = TOTPService::getValidUntil(nowMs);
        QCOMPARE(validUntil.toMilliseconds(), validUntilMs);
        QVERIFY(!validUntil.isUtc());
    }

    void matchesOathtool_data() {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<qint64>("unixSeconds");

        const QList<std::pair<const char*, QString>> secrets{
            {"10-byte secret", QStringLiteral("JBSWY3DPEHPK3PXP")},
            {"20-byte secret", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567")},
            {"secret with a partial final group", QStringLiteral("MFRGGZDFMZTWQ2LKNNWG23TPOB")},
            {"80-byte secret",
             QStringLiteral("AEBAGBAFAYDQQCIKBMGA2DQPCAIREEYUCULBOGAZDINRYHI6D4QCCIRDEQSSMJZIFEVCWL"
                            "BNFYXTAMJSGM2DKNRXHA4TUOZ4HU7D6QCBIJBUIRKGI5EESSSLJRGU4T2Q")},
        };
        const QList<qint64> times{0, 1700000000, 1700000029, 4102444800};
        for (const auto& [name, secret] : secrets) {
            for (const qint64 seconds : times) {
                QTest::addRow("%s at %lld s", name, static_cast<long long>(seconds))
                    << secret << seconds;
            }
        }
    }

    void matchesOathtool() {
        QFETCH(QString, secret);
        QFETCH(qint64, unixSeconds);
        const QString oathtool = QStandardPaths::findExecutable(QStringLiteral("oathtool"));
        if (oathtool.isEmpty()) {
            QSKIP("oathtool is not installed");
        }

        QProcess process;
        process.start(oathtool,
                      {QStringLiteral("--totp"), QStringLiteral("-b"), QStringLiteral("-N"),
                       QStringLiteral("@%1").arg(unixSeconds), secret});
        QVERIFY(process.waitForFinished(10000));
        // Only the exit code: oathtool's error text could echo the secret.
        QCOMPARE(process.exitCode(), 0);
        const QString expected = QString::fromLatin1(process.readAllStandardOutput()).trimmed();

        QCOMPARE(TOTPService::generateCode(secret, unixSeconds * msPerSecond), expected);
    }
};

QTEST_GUILESS_MAIN(TOTPServiceTest)
#include "totp_service_test.moc"
