/*
 * Checks TOTPService. _generateTOTP computes a code from a raw key and counter, optionally with an
 * algorithm and digit count. generateCode decodes a Base32 secret and derives the counter from a
 * time in milliseconds, with optional OtpParameters. counterAt, getSecondsRemaining, validUntilMs
 * and getValidUntil describe the current time step. Results are compared with published test
 * vectors, with codes computed elsewhere, and with oathtool when it is installed. Invalid
 * parameters and secrets must throw. Times before the epoch fall into earlier steps, so negative
 * milliseconds give negative counters.
 */
#include "domain/base32.h"
#include "domain/format_error.h"
#include "domain/invalid_argument_error.h"
#include "domain/totp_service.h"

#include <QDateTime>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

namespace {

// The public test key of RFC 4226 and RFC 6238, and its Base32 form.
const QByteArray rfcKey = QByteArrayLiteral("12345678901234567890");
const QString rfcSecret = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");

constexpr qint64 msPerSecond = 1000;

// The RFC 6238 seed for a hash: the ASCII digits repeated to the hash's output length.
QByteArray rfcSeed(qsizetype length) {
    // Repeats the key and then cuts it. For length 32, the 20-byte key is appended twice (40
    // bytes) and trimmed to 32. For 64, it is appended four times (80 bytes) and trimmed to 64.
    QByteArray seed;
    while (seed.size() < length)
        seed.append(rfcKey);
    return seed.left(length);
}

// The same name text is used in row names and as oathtool's --totp value, so the two must match.
QString oathtoolName(OtpAlgorithm algorithm) {
    return OtpParameters::algorithmName(algorithm);
}

} // namespace

// Registering these types as metatypes lets them be QTest data columns.
Q_DECLARE_METATYPE(OtpAlgorithm)
Q_DECLARE_METATYPE(OtpParameters)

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
        // Each row uses its index as the counter.
        for (int counter = 0; counter < appendixD.size(); ++counter) {
            QTest::addRow("RFC 4226 counter %d", counter)
                << rfcKey << qint64(counter) << appendixD.at(counter);
        }
        // Computed with Python's hmac module.
        QTest::newRow("three leading zeros stay") << rfcKey << qint64(44) << "000152";
        QTest::newRow("empty key") << QByteArray() << qint64(37037036) << "743009";
        // 80 bytes numbered 1 to 80, longer than the 64-byte SHA-1 block.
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
        // With no algorithm or digit count given, the result must equal these six-digit SHA-1
        // values.
        QCOMPARE(TOTPService::_generateTOTP(key, counter), code);
    }

    // The counter is the time divided by 30. For example, 59 s gives counter 1, whose code
    // "287082" is also counter 1 in the table above.
    void reproducesRfc6238Vectors_data() {
        QTest::addColumn<qint64>("unixSeconds");
        QTest::addColumn<QString>("code");

        // RFC 6238, appendix B, SHA-1, last six of the eight digits.
        QTest::newRow("59 s") << qint64(59) << "287082";
        // 1111111109 = 37037036 × 30 + 29, so this is the last second of step 37037036. Two
        // seconds later the time is in step 37037037.
        QTest::newRow("1111111109 s, leading zero") << qint64(1111111109) << "081804";
        QTest::newRow("1111111111 s, next step") << qint64(1111111111) << "050471";
        QTest::newRow("1234567890 s, two leading zeros") << qint64(1234567890) << "005924";
        QTest::newRow("2000000000 s") << qint64(2000000000) << "279037";
        // This time does not fit in 32 bits; its counter is 666666666.
        QTest::newRow("20000000000 s, beyond 32-bit seconds") << qint64(20000000000) << "353130";
    }

    void reproducesRfc6238Vectors() {
        QFETCH(qint64, unixSeconds);
        QFETCH(QString, code);
        // Integer division picks the step. generateCode must reach the same step from
        // milliseconds.
        QCOMPARE(TOTPService::_generateTOTP(rfcKey, unixSeconds / 30), code);
        // The milliseconds within the second must not move the step.
        QCOMPARE(TOTPService::generateCode(rfcSecret, unixSeconds * msPerSecond), code);
        QCOMPARE(TOTPService::generateCode(rfcSecret, unixSeconds * msPerSecond + 999), code);
    }

    void reproducesRfc6238VectorsForEveryHash_data() {
        QTest::addColumn<OtpAlgorithm>("algorithm");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<qint64>("unixSeconds");
        QTest::addColumn<QString>("code");

        // RFC 6238, appendix B, all eight digits.
        const QList<qint64> times{59, 1111111109, 1111111111, 1234567890, 2000000000, 20000000000};
        // Each key is as long as the hash output: 20, 32 and 64 bytes.
        const QList<std::tuple<const char*, OtpAlgorithm, qsizetype, QStringList>> hashes{
            {"SHA-1",
             OtpAlgorithm::sha1,
             20,
             {"94287082", "07081804", "14050471", "89005924", "69279037", "65353130"}},
            {"SHA-256",
             OtpAlgorithm::sha256,
             32,
             {"46119246", "68084774", "67062674", "91819424", "90698825", "77737706"}},
            {"SHA-512",
             OtpAlgorithm::sha512,
             64,
             {"90693936", "25091201", "99943326", "93441116", "38618901", "47863826"}},
        };
        for (const auto& [name, algorithm, keyLength, codes] : hashes) {
            for (qsizetype i = 0; i < times.size(); ++i) {
                QTest::addRow("%s at %lld s", name, static_cast<long long>(times[i]))
                    << algorithm << rfcSeed(keyLength) << times[i] << codes[i];
            }
        }
    }

    void reproducesRfc6238VectorsForEveryHash() {
        QFETCH(OtpAlgorithm, algorithm);
        QFETCH(QByteArray, key);
        QFETCH(qint64, unixSeconds);
        QFETCH(QString, code);

        // The expected values have eight digits, so eight are asked for.
        QCOMPARE(TOTPService::_generateTOTP(key, unixSeconds / 30, algorithm, 8), code);
        // The period is left at its default, so the 30 s steps still apply.
        const OtpParameters parameters{.algorithm = algorithm, .digits = 8};
        // The Base32 text of the key must decode back to the same bytes.
        QCOMPARE(TOTPService::generateCode(Base32::encode(key), parameters,
                                           unixSeconds * msPerSecond + 999),
                 code);
        // Fewer digits are the last ones of the same number.
        QCOMPARE(TOTPService::_generateTOTP(key, unixSeconds / 30, algorithm, 7), code.right(7));
        QCOMPARE(TOTPService::_generateTOTP(key, unixSeconds / 30, algorithm, 6), code.right(6));
    }

    // This holds at 0 and at −1 ms too, so the two-argument form and default parameters agree on
    // both sides of the epoch.
    void defaultParametersGiveTheSameCodes() {
        const QString secret = QStringLiteral("JBFHX9CSUMMI2IFV");
        for (const qint64 nowMs : {qint64(0), qint64(1700000012345), qint64(-1)}) {
            QCOMPARE(TOTPService::generateCode(secret, OtpParameters{}, nowMs),
                     TOTPService::generateCode(secret, nowMs));
        }
    }

    // Digits outside the accepted range and periods below 1 must be refused.
    void rejectsParametersItCannotUse_data() {
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("period");

        QTest::newRow("5 digits") << 5 << 30;
        QTest::newRow("9 digits") << 9 << 30;
        QTest::newRow("0 digits") << 0 << 30;
        QTest::newRow("period 0") << 6 << 0;
        QTest::newRow("negative period") << 6 << -30;
    }

    void rejectsParametersItCannotUse() {
        QFETCH(int, digits);
        QFETCH(int, period);
        const OtpParameters parameters{.digits = digits, .period = period};
        QVERIFY_THROWS_EXCEPTION(
            InvalidArgumentError,
            (void)TOTPService::generateCode(QStringLiteral("JBFHX9CSUMMI2IFV"), parameters, 0));
        // Only rows with a bad period also test the timing helpers, since those take no digit
        // count.
        if (period < 1) {
            QVERIFY_THROWS_EXCEPTION(InvalidArgumentError,
                                     (void)TOTPService::validUntilMs(0, period));
            QVERIFY_THROWS_EXCEPTION(InvalidArgumentError,
                                     (void)TOTPService::getSecondsRemaining(0, period));
        }
    }

    void codeChangesExactlyAtTheStepBoundary() {
        // 1111111110 s is 37037037 × 30, the first millisecond of a new step.
        const qint64 boundaryMs = 1111111110 * msPerSecond;
        QCOMPARE(TOTPService::generateCode(rfcSecret, boundaryMs - 1), "081804");
        QCOMPARE(TOTPService::generateCode(rfcSecret, boundaryMs), "050471");
        // The last millisecond of the step still gives that step's code.
        QCOMPARE(TOTPService::generateCode(rfcSecret, boundaryMs + TOTPService::stepMs - 1),
                 "050471");
    }

    void normalisesTheSecret() {
        const qint64 nowMs = 1234567890 * msPerSecond;
        // Lower case and spaces between groups are accepted.
        QCOMPARE(TOTPService::generateCode(
                     QStringLiteral("gezd gnbv gy3t qojq gezd gnbv gy3t qojq"), nowMs),
                 "005924");
        // An empty secret is not refused; it gives the same code as an empty key at that step.
        QCOMPARE(TOTPService::generateCode(QString(), nowMs),
                 TOTPService::_generateTOTP(QByteArray(), nowMs / TOTPService::stepMs));
    }

    // Only plain spaces may separate groups. 0, 1, 8 and 9 are outside the Base32 alphabet.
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
            // The full error text is fixed, including its prefix.
            QCOMPARE(error.text(), QStringLiteral("FormatException: Invalid Base32 characters"));
        }
    }

    void reportsTheEndOfTheStep_data() {
        QTest::addColumn<qint64>("nowMs");
        QTest::addColumn<int>("secondsRemaining");
        QTest::addColumn<qint64>("validUntilMs");

        // The step starts at this boundary.
        const qint64 boundary = 1111111110 * msPerSecond;
        QTest::newRow("epoch") << qint64(0) << 30 << qint64(30000);
        QTest::newRow("multiple of 30 s") << boundary << 30 << boundary + 30000;
        QTest::newRow("1 ms after the boundary") << boundary + 1 << 30 << boundary + 30000;
        // Remaining seconds round up: 1 ms left counts as 1 s, and 1001 ms left as 2 s. At the
        // boundary a full 30 s remain.
        QTest::newRow("1 ms before the boundary") << boundary - 1 << 1 << boundary;
        QTest::newRow("start of the last second") << boundary - 1000 << 1 << boundary;
        QTest::newRow("1 ms before the last second") << boundary - 1001 << 2 << boundary;
        // 15500 ms into the step leaves 14500 ms, which rounds up to 15 s.
        QTest::newRow("middle of a step") << boundary + 15500 << 15 << boundary + 30000;
        // 20000000000000 ms lies in step 666666666, which ends at 20000000010000, so 10 s remain.
        QTest::newRow("year 2603") << qint64(20000000000000) << 10 << qint64(20000000010000);
        // The step holding −1 ms ends at 0. −30000 begins a step, so a full 30 s remain.
        QTest::newRow("1 ms before the epoch") << qint64(-1) << 1 << qint64(0);
        QTest::newRow("30 s before the epoch") << qint64(-30000) << 30 << qint64(0);
    }

    void reportsTheEndOfTheStep() {
        QFETCH(qint64, nowMs);
        QFETCH(int, secondsRemaining);
        QFETCH(qint64, validUntilMs);
        QCOMPARE(TOTPService::getSecondsRemaining(nowMs), secondsRemaining);
        QCOMPARE(TOTPService::validUntilMs(nowMs), validUntilMs);
        // The DateTime holds the same millisecond value and is not marked as UTC.
        const DateTime validUntil = TOTPService::getValidUntil(nowMs);
        QCOMPARE(validUntil.toMilliseconds(), validUntilMs);
        QVERIFY(!validUntil.isUtc());
        // The default period spelled out is the same thing.
        QCOMPARE(TOTPService::getSecondsRemaining(nowMs, 30), secondsRemaining);
        QCOMPARE(TOTPService::validUntilMs(nowMs, 30), validUntilMs);
    }

    void stepsFollowThePeriod_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<qint64>("nowMs");
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<int>("secondsRemaining");
        QTest::addColumn<qint64>("validUntilMs");

        // The counter is the time floored to whole periods. 1199999 / 60000 gives 19, and 1200000
        // begins step 20.
        QTest::newRow("60 s, epoch") << 60 << qint64(0) << qint64(0) << 60 << qint64(60000);
        QTest::newRow("60 s, 1 ms before the boundary")
            << 60 << qint64(1199999) << qint64(19) << 1 << qint64(1200000);
        QTest::newRow("60 s, at the boundary")
            << 60 << qint64(1200000) << qint64(20) << 60 << qint64(1260000);
        // 1700000004500 / 10000 floors to 170000000, and 5500 ms are left, which rounds up to 6 s.
        QTest::newRow("10 s, middle of a step")
            << 10 << qint64(1700000004500) << qint64(170000000) << 6 << qint64(1700000010000);
        QTest::newRow("120 s, last second")
            << 120 << qint64(239000) << qint64(1) << 1 << qint64(240000);
        // 90000 ms is exactly 2 × 45 s, so a full step remains.
        QTest::newRow("45 s, not a divisor of a minute")
            << 45 << qint64(90000) << qint64(2) << 45 << qint64(135000);
        // Flooring, not truncation, makes −1 ms fall in counter −1, whose step ends at 0.
        QTest::newRow("60 s, 1 ms before the epoch")
            << 60 << qint64(-1) << qint64(-1) << 1 << qint64(0);
    }

    void stepsFollowThePeriod() {
        QFETCH(int, period);
        QFETCH(qint64, nowMs);
        QFETCH(qint64, counter);
        QFETCH(int, secondsRemaining);
        QFETCH(qint64, validUntilMs);

        QCOMPARE(TOTPService::counterAt(nowMs, period), counter);
        QCOMPARE(TOTPService::getSecondsRemaining(nowMs, period), secondsRemaining);
        QCOMPARE(TOTPService::validUntilMs(nowMs, period), validUntilMs);
        QCOMPARE(TOTPService::getValidUntil(nowMs, period).toMilliseconds(), validUntilMs);

        // The code is the one of that step's counter, the same all through the step.
        const OtpParameters parameters{.period = period};
        const QString expected = TOTPService::_generateTOTP(rfcKey, counter);
        QCOMPARE(TOTPService::generateCode(rfcSecret, parameters, nowMs), expected);
        QCOMPARE(TOTPService::generateCode(rfcSecret, parameters, validUntilMs - 1), expected);
        // At validUntilMs the next step begins, so the code must differ.
        QVERIFY(TOTPService::generateCode(rfcSecret, parameters, validUntilMs) != expected);
    }

    void matchesOathtool_data() {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<qint64>("unixSeconds");

        const QList<std::pair<const char*, QString>> secrets{
            {"10-byte secret", QStringLiteral("JBFHX9CSUMMI2IFV")},
            {"20-byte secret", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567")},
            {"secret with a partial final group", QStringLiteral("MFRGGZDFMZTWQ2LKNNWG23TPOB")},
            {"80-byte secret",
             QStringLiteral("AEBAGBAFAYDQQCIKBMGA2DQPCAIREEYUCULBOGAZDINRYHI6D4QCCIRDEQSSMJZIFEVCWL"
                            "BNFYXTAMJSGM2DKNRXHA4TUOZ4HU7D6QCBIJBUIRKGI5EESSSLJRGU4T2Q")},
        };
        const QList<qint64> times{0, 1700000000, 1700000029, 4102444800};
        // Every secret is combined with every time.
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
        // Without oathtool on the PATH, the row is skipped rather than failed.
        const QString oathtool = QStandardPaths::findExecutable(QStringLiteral("oathtool"));
        if (oathtool.isEmpty()) {
            QSKIP("oathtool is not installed");
        }

        QProcess process;
        // -b reads the secret as Base32, and -N gives the time as "@seconds".
        process.start(oathtool,
                      {QStringLiteral("--totp"), QStringLiteral("-b"), QStringLiteral("-N"),
                       QStringLiteral("@%1").arg(unixSeconds), secret});
        // The run is given 10 s to finish before the row fails.
        QVERIFY(process.waitForFinished(10000));
        // Only the exit code: oathtool's error text could echo the secret.
        QCOMPARE(process.exitCode(), 0);
        // Output is trimmed of the newline that follows the code.
        const QString expected = QString::fromLatin1(process.readAllStandardOutput()).trimmed();

        QCOMPARE(TOTPService::generateCode(secret, unixSeconds * msPerSecond), expected);
    }

    void matchesOathtoolWithOtherParameters_data() {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<OtpParameters>("parameters");
        QTest::addColumn<qint64>("unixSeconds");

        // A fixed seed: the same rows on every run, so a failure can be repeated.
        QRandomGenerator random(20240115);
        const QList<OtpAlgorithm> algorithms{OtpAlgorithm::sha1, OtpAlgorithm::sha256,
                                             OtpAlgorithm::sha512};
        // Thirty rows cycle through the three algorithms by row number.
        for (int row = 0; row < 30; ++row) {
            // Key lengths run from 10 to 64 bytes with random contents.
            QByteArray key(random.bounded(10, 65), Qt::Uninitialized);
            for (char& byte : key)
                byte = static_cast<char>(random.bounded(256));
            // bounded excludes its upper limit, so adding 1 lets the largest digit count and
            // period be drawn.
            const OtpParameters parameters{
                .algorithm = algorithms[row % 3],
                .digits = random.bounded(OtpParameters::minDigits, OtpParameters::maxDigits + 1),
                .period = random.bounded(OtpParameters::minPeriod, OtpParameters::maxPeriod + 1)};
            const qint64 unixSeconds = random.bounded(Q_INT64_C(4102444800));
            // The row name shows the parameters but not the key.
            QTest::addRow("%d: %lld-byte key, %s, %d digits, %d s", row,
                          static_cast<long long>(key.size()),
                          qPrintable(oathtoolName(parameters.algorithm)), parameters.digits,
                          parameters.period)
                << Base32::encode(key) << parameters << unixSeconds;
        }
        // Boundaries a random draw would rarely hit.
        QTest::newRow("step boundary, 120 s")
            << QStringLiteral("JBFHX9CSUMMI2IFV")
            << OtpParameters{.algorithm = OtpAlgorithm::sha512, .digits = 7, .period = 120}
            << qint64(1700000040);
        // 1700000009 is the last second of a 10 s step.
        QTest::newRow("1 s before a step boundary, 10 s")
            << QStringLiteral("JBFHX9CSUMMI2IFV")
            << OtpParameters{.algorithm = OtpAlgorithm::sha256, .digits = 8, .period = 10}
            << qint64(1700000009);
    }

    void matchesOathtoolWithOtherParameters() {
        QFETCH(QString, secret);
        QFETCH(OtpParameters, parameters);
        QFETCH(qint64, unixSeconds);
        const QString oathtool = QStandardPaths::findExecutable(QStringLiteral("oathtool"));
        if (oathtool.isEmpty())
            QSKIP("oathtool is not installed");

        // Here the time goes to oathtool as UTC date-time text, so the seconds are formatted that
        // way.
        const QString utcTime = QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC)
                                    .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
        QProcess process;
        process.start(oathtool, {QStringLiteral("--totp=") + oathtoolName(parameters.algorithm),
                                 QStringLiteral("-d"), QString::number(parameters.digits),
                                 QStringLiteral("-s"), QString::number(parameters.period),
                                 QStringLiteral("-b"), secret, QStringLiteral("--now"), utcTime});
        QVERIFY(process.waitForFinished(10000));
        // Only the exit code: oathtool's error text could echo the secret.
        QCOMPARE(process.exitCode(), 0);
        const QString expected = QString::fromLatin1(process.readAllStandardOutput()).trimmed();
        // The output length must equal the digit count, so leading zeros are part of the expected
        // code.
        QCOMPARE(expected.size(), parameters.digits);

        QCOMPARE(TOTPService::generateCode(secret, parameters, unixSeconds * msPerSecond),
                 expected);
    }
};

QTEST_GUILESS_MAIN(TOTPServiceTest)
#include "totp_service_test.moc"
