/*
 * Tests the reading and detection of other authenticators' export files, using generated fixture
 * files and small byte strings written inline. Each `_data` slot builds table rows, and its test
 * slot fetches them, skips when the fixtures are absent, and compares results. readsEveryFormat
 * matches each read entry, by position, against expectedAccounts for the row's Shape. Where
 * oathtool is on the path, it also checks generated codes against oathtool's at two moments. The
 * refusal tests go through refusalKind, which turns a thrown ForeignImportError into its kind and
 * message, while detectsTheFormat exercises only the detector.
 */
#include "domain/foreign_export.h"
#include "domain/totp_service.h"
#include "foreign_fixtures.h"
#include "services/export_format_detector.h"
#include "services/foreign_export_reader.h"
#include "services/foreign_import_error.h"

#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// What an entry of a fixture must come out as; the secret and parameters count only for an
// importable one, whose codes are checked against oathtool's.
struct Expected {
    QString name;
    QString issuer;
    QString group;
    QString problem;
    QString secret;
    OtpParameters parameters;
};

// Which of the five fixture accounts a format carries, and how (see foreign_exports.py).
struct Shape {
    bool groups = true;
    // Links report a missing secret in their own words.
    bool missingSecretInLink = false;
    // Proton has Steam accounts where the others have a counter-based one.
    bool steamForHotp = false;
};

// Shared by the counter account in every shape that does not turn it into a Steam account, so the
// wording is kept in one place.
const QString hotpProblem = QStringLiteral("Counter-based (HOTP) accounts are not supported");

// Builds the five expected accounts in the order the reader must emit them, because
// readsEveryFormat compares entries by index. With shape.groups false, every group becomes empty;
// the last account has no group in any shape.
QList<Expected> expectedAccounts(Shape shape) {
    // Captures shape by reference and returns an empty group for formats that carry none, e.g.
    // group("Work") gives "" for the link list.
    const auto group = [&](const char* name) {
        return shape.groups ? QString::fromUtf8(name) : QString();
    };
    // The third account uses non-ASCII names, issuer and group, so each reader's text decoding is
    // compared character for character.
    QList<Expected> accounts{
        {QStringLiteral("alice@example.com"),
         QStringLiteral("Example"),
         group("Work"),
         {},
         QStringLiteral("JBFHX9CSUMMI2IFV"),
         {}},
        {QStringLiteral("bob"),
         QStringLiteral("Bank"),
         group("Money"),
         {},
         QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ"),
         {.algorithm = OtpAlgorithm::sha256, .digits = 8, .period = 60}},
        {QStringLiteral("Jürgen Müller"),
         QStringLiteral("Café ☕ 日本"),
         group("Privé"),
         {},
         QStringLiteral("AEBAGBAFAYDQQCIKBMGA2DQPCA"),
         {.algorithm = OtpAlgorithm::sha512, .digits = 7, .period = 30}},
        shape.steamForHotp ? Expected{QStringLiteral("counter"),
                                      {},
                                      {},
                                      QStringLiteral("Steam accounts are not supported"),
                                      {},
                                      {}}
                           : Expected{QStringLiteral("counter"),
                                      QStringLiteral("Legacy"),
                                      group("Work"),
                                      hotpProblem,
                                      {},
                                      {}},
        {QStringLiteral("empty"),
         QStringLiteral("Nowhere"),
         {},
         shape.missingSecretInLink ? QStringLiteral("The link has no secret key")
                                   : QStringLiteral("The account has no secret"),
         {},
         {}},
    };
    // Refused accounts carry an empty secret and default parameters, because readsEveryFormat
    // stops at the problem check for entries that are not importable.
    return accounts;
}

// Maps the algorithm to oathtool's `--totp=` spelling. SHA-1 breaks out to the final return, so
// the function returns a value on every path.
QString oathtoolAlgorithm(OtpAlgorithm algorithm) {
    switch (algorithm) {
    case OtpAlgorithm::sha256:
        return QStringLiteral("sha256");
    case OtpAlgorithm::sha512:
        return QStringLiteral("sha512");
    case OtpAlgorithm::sha1:
        break;
    }
    return QStringLiteral("sha1");
}

// oathtool's code for the secret at the time; empty when it failed. Only the exit code is
// looked at on failure: its error text could echo the secret.
QString oathtoolCode(const QString& secret, const OtpParameters& parameters, qint64 unixSeconds) {
    // oathtool takes `--now` as a date string, so the chosen second is formatted in UTC and no
    // local time zone shifts the moment.
    const QString utcTime = QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC)
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
    // A local QProcess is waited on below, so the child is finished or timed out before the
    // function returns.
    QProcess process;
    // If oathtool is not found, findExecutable yields an empty program, the start fails, and
    // waitForFinished returns false, so the result is empty. The arguments give the algorithm,
    // digit count (`-d`), time step (`-s`), a Base32 secret (`-b`) and the moment.
    process.start(QStandardPaths::findExecutable(QStringLiteral("oathtool")),
                  {QStringLiteral("--totp=") + oathtoolAlgorithm(parameters.algorithm),
                   QStringLiteral("-d"), QString::number(parameters.digits), QStringLiteral("-s"),
                   QString::number(parameters.period), QStringLiteral("-b"), secret,
                   QStringLiteral("--now"), utcTime});
    // Waits at most ten seconds. A timeout and a non-zero exit are both reported as an empty
    // string, which the caller's QVERIFY rejects.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    // trimmed drops oathtool's trailing newline so the code compares equal to the service's
    // string.
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// Runs the reader and reports how it refused, putting the error text into message.
ForeignImportError::Kind refusalKind(const QByteArray& bytes, const QString& password,
                                     QString& message) {
    // The result is discarded, since only the refusal matters here.
    try {
        (void)ForeignExportReader::read(bytes, password);
    } catch (const ForeignImportError& error) {
        message = error.message();
        return error.kind();
    }
    // A read that succeeds yields a marker message that no expected message equals. So even a test
    // expecting `unsupported` fails at its message comparison.
    message = QStringLiteral("(read without error)");
    return ForeignImportError::Kind::unsupported;
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry the test's own types in data rows.
Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(OtpParameters)
Q_DECLARE_METATYPE(ExportFormat)
Q_DECLARE_METATYPE(ForeignImportError::Kind)

class ForeignExportTest : public QObject {
    Q_OBJECT

private slots:
    // One row per fixture. The plain files and the link list, CSV and JSON files get an empty
    // password, and the encrypted ones get the fixtures' shared password.
    void readsEveryFormat_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("password");
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<Shape>("shape");

        // Copied once so every encrypted row uses the same password the fixtures were sealed with.
        const QString password = ForeignFixtures::password;
        // Links carry no group and report a missing secret in their own wording, so both flags
        // differ from the default Shape.
        QTest::newRow("otpauth link list") << "links.txt" << QString() << ExportFormat::otpauthList
                                           << Shape{.groups = false, .missingSecretInLink = true};
        QTest::newRow("Aegis, plain")
            << "aegis-plain" << QString() << ExportFormat::aegis << Shape{};
        QTest::newRow("Aegis, encrypted")
            << "aegis-encrypted" << password << ExportFormat::aegis << Shape{};
        QTest::newRow("2FAS, plain")
            << "2fas-plain" << QString() << ExportFormat::twoFas << Shape{};
        QTest::newRow("2FAS, encrypted")
            << "2fas-encrypted" << password << ExportFormat::twoFas << Shape{};
        QTest::newRow("andOTP, plain")
            << "andotp-plain" << QString() << ExportFormat::andOtp << Shape{};
        QTest::newRow("andOTP, encrypted")
            << "andotp-encrypted" << password << ExportFormat::andOtp << Shape{};
        QTest::newRow("Bitwarden JSON")
            << "bitwarden.json" << QString() << ExportFormat::bitwardenJson
            << Shape{.missingSecretInLink = true};
        QTest::newRow("Bitwarden CSV") << "bitwarden.csv" << QString() << ExportFormat::bitwardenCsv
                                       << Shape{.missingSecretInLink = true};
        QTest::newRow("FreeOTP+") << "freeotpplus.json" << QString() << ExportFormat::freeOtpPlus
                                  << Shape{.groups = false};
        // This is the only row with steamForHotp, so its fourth expected account has an empty
        // issuer and group and the Steam refusal.
        QTest::newRow("Proton Authenticator")
            << "proton.json" << QString() << ExportFormat::proton
            << Shape{.groups = false, .missingSecretInLink = true, .steamForHotp = true};
    }

    void readsEveryFormat() {
        QFETCH(QString, file);
        QFETCH(QString, password);
        QFETCH(ExportFormat, format);
        QFETCH(Shape, shape);
        // Placed after the QFETCH lines, so a missing fixture folder skips the row before any file
        // is read.
        SKIP_WITHOUT_FOREIGN_FIXTURES();
        // Without oathtool, names, problems and parameters are still compared, and only the code
        // check is skipped.
        const bool haveOathtool =
            !QStandardPaths::findExecutable(QStringLiteral("oathtool")).isEmpty();

        const ForeignExport read =
            ForeignExportReader::read(ForeignFixtures::bytes(file), password);

        // The reader must report the same format that detectsTheFormat expects for the same file.
        QCOMPARE(read.format, format);
        const QList<Expected> expected = expectedAccounts(shape);
        // Sizes are compared first, so read.entries.at(i) below stays in range for every expected
        // index.
        QCOMPARE(read.entries.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const ForeignEntry& entry = read.entries.at(i);
            const Expected& want = expected.at(i);
            QCOMPARE(entry.account.name, want.name);
            QCOMPARE(entry.account.issuer, want.issuer);
            QCOMPARE(entry.group, want.group);
            QCOMPARE(entry.problem, want.problem);
            // A refused entry must not keep its secret, whatever the reason for refusal.
            if (!entry.importable()) {
                QVERIFY2(entry.account.secret.isEmpty(), "a refused entry keeps no secret");
                continue;
            }
            // Compared only for importable entries, because refused ones may hold any parameters.
            QCOMPARE(entry.account.parameters, want.parameters);
            if (!haveOathtool)
                continue;
            // Two moments fall at different counters for every period. For example, with period
            // 30, second 1700000000 is 20 s into its step and 2000000059 is 19 s into another. The
            // secret from Expected feeds oathtool while the read secret feeds the service, so a
            // wrong decoding shows up as a code mismatch.
            for (const qint64 seconds : {Q_INT64_C(1700000000), Q_INT64_C(2000000059)}) {
                const QString oracle = oathtoolCode(want.secret, want.parameters, seconds);
                QVERIFY(!oracle.isEmpty());
                // Seconds are scaled by 1000 here, while oathtool was given the same moment in
                // seconds.
                QCOMPARE(TOTPService::generateCode(entry.account.secret, entry.account.parameters,
                                                   seconds * 1000),
                         oracle);
            }
        }
    }

    // Rows from fixture files plus inline byte strings covering cases no fixture has. The
    // `encrypted` column is what the detector reports, not what the file format allows.
    void detectsTheFormat_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<bool>("encrypted");

        // Reads the fixture while building the row, so the folder check below must come before the
        // first call.
        const auto row = [](const char* name, const char* file, ExportFormat format,
                            bool encrypted) {
            QTest::newRow(name) << ForeignFixtures::bytes(QString::fromLatin1(file)) << format
                                << encrypted;
        };
        // Skipping in a data function skips every row of detectsTheFormat.
        if (ForeignFixtures::folder().isEmpty())
            QSKIP("no python3 with the cryptography package (Debian: python3-cryptography)");
        row("otpauth link list", "links.txt", ExportFormat::otpauthList, false);
        row("Aegis, plain", "aegis-plain", ExportFormat::aegis, false);
        row("Aegis, encrypted", "aegis-encrypted", ExportFormat::aegis, true);
        row("2FAS, plain", "2fas-plain", ExportFormat::twoFas, false);
        row("2FAS, encrypted", "2fas-encrypted", ExportFormat::twoFas, true);
        row("andOTP, plain", "andotp-plain", ExportFormat::andOtp, false);
        row("andOTP, encrypted", "andotp-encrypted", ExportFormat::andOtp, true);
        row("Bitwarden JSON", "bitwarden.json", ExportFormat::bitwardenJson, false);
        row("Bitwarden CSV", "bitwarden.csv", ExportFormat::bitwardenCsv, false);
        row("FreeOTP+", "freeotpplus.json", ExportFormat::freeOtpPlus, false);
        row("Proton Authenticator", "proton.json", ExportFormat::proton, false);
        // An object holding only an IV and data is taken for the application's own backup and
        // reported as encrypted.
        QTest::newRow("Tamsel backup goes the backup way")
            << QByteArray(R"({"iv":"AAAAAAAAAAAAAAAAAAAAAA==","data":"AAAA"})")
            << ExportFormat::tamselBackup << true;
        // A byte-order mark and leading space before a single migration link still give the
        // link-list format.
        QTest::newRow("byte order mark and a single migration link")
            << QByteArray("\xEF\xBB\xBF otpauth-migration://offline?data=CgA%3D\n")
            << ExportFormat::otpauthList << false;
        // Detected as this format but not as encrypted. namesTheFormatOfADamagedFile expects
        // reading it to be refused as unsupported rather than asking for a password.
        QTest::newRow("encrypted Bitwarden JSON")
            << QByteArray(R"({"encrypted":true,"passwordProtected":true,"items":"x"})")
            << ExportFormat::bitwardenJson << false;
    }

    void detectsTheFormat() {
        QFETCH(QByteArray, bytes);
        QFETCH(ExportFormat, format);
        QFETCH(bool, encrypted);

        // Only the detector runs here, on raw bytes, and no password is involved.
        const DetectedExport detected = ExportFormatDetector::detect(bytes);

        QCOMPARE(detected.format, format);
        QCOMPARE(detected.encrypted, encrypted);
    }

    // Every row must be refused as unrecognised. The message column records which wording each
    // kind of non-export gets.
    void refusesWhatIsNoExport_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        QTest::newRow("empty file") << QByteArray() << "The file is empty";
        // Input made only of whitespace counts as empty, just like zero bytes.
        QTest::newRow("only white space") << QByteArray(" \r\n\t") << "The file is empty";
        QTest::newRow("random JSON") << QByteArray(R"({"hello":[1,2,3]})")
                                     << "The file is JSON but not an export Tamsel can read";
        QTest::newRow("empty JSON array")
            << QByteArray("[]") << "The file is JSON but not an export Tamsel can read";
        // A valid prefix of an encrypted-vault-style object that stops mid-key gets the "cut off"
        // wording rather than the generic invalid-JSON one.
        QTest::newRow("truncated JSON")
            << QByteArray(
                   "{\"header\":{\"slots\":null,\"params\":null},\"db\":{\"version\":2,\"entr")
            << "The file's JSON ends early: it may have been cut off";
        // The offset is that of the second comma. Counting from zero, the characters of {"a":1,
        // take offsets 0 to 6, so the stray comma sits at 7.
        QTest::newRow("broken JSON") << QByteArray(R"({"a":1,,})")
                                     << "The file is not valid JSON (Unexpected character at "
                                        "offset 7)";
        // The explicit length of 43 is needed because the literal contains NUL bytes, and the
        // one-argument constructor would stop at the first of them.
        QTest::newRow("binary file")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0"
                          "\x1f\x15\xc4\x89\0\0\0\nIDATx\x9c",
                          43)
            << "The file is not text and not an export Tamsel can read";
        // Starts with NUL bytes followed by a small length, and must still be called non-text. The
        // length of 52 keeps the embedded NULs.
        QTest::newRow("binary file starting with a small length")
            << QByteArray("\0\0\0\x18"
                          "ftypmp42\0\0\0\0mp42isom\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
                          "\0\0\0\0\0\0\0\0\0\0\0\0",
                          52)
            << "The file is not text and not an export Tamsel can read";
        // Text that is neither JSON nor CSV nor links gets the third wording.
        QTest::newRow("plain prose") << QByteArray("My accounts:\nmail, bank\n")
                                     << "The file is neither JSON, CSV nor a list of otpauth links";
    }

    void refusesWhatIsNoExport() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);

        QString got;
        // An empty password is given, so no row is judged by password handling.
        QCOMPARE(refusalKind(bytes, QString(), got), ForeignImportError::Kind::unrecognised);
        QCOMPARE(got, message);
    }

    // Half of a real plain fixture must be reported as cut off, not as broken or foreign JSON.
    void refusesTruncatedFixture() {
        SKIP_WITHOUT_FOREIGN_FIXTURES();
        const QByteArray whole = ForeignFixtures::bytes(QStringLiteral("2fas-plain"));
        QString message;
        QCOMPARE(refusalKind(whole.left(whole.size() / 2), QString(), message),
                 ForeignImportError::Kind::unrecognised);
        QCOMPARE(message, QStringLiteral("The file's JSON ends early: it may have been cut off"));
    }

    // Builds six rows, two for each of the three encrypted formats. The `%s` in addRow is filled
    // from the format name.
    void refusesWrongPasswordAndChangedBytes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("password");

        // The `-encrypted` and `-tampered` fixture names are derived from the same prefix.
        for (const char* format : {"aegis", "2fas", "andotp"}) {
            // The wrong password contains a non-ASCII letter.
            QTest::addRow("%s, wrong password", format)
                << QStringLiteral("%1-encrypted").arg(QLatin1String(format)) << "passwört";
            // A tampered file with the right password must give the same kind and message as a
            // wrong password, so the two cases are indistinguishable to the user.
            QTest::addRow("%s, one ciphertext byte flipped", format)
                << QStringLiteral("%1-tampered").arg(QLatin1String(format))
                << ForeignFixtures::password;
        }
    }

    void refusesWrongPasswordAndChangedBytes() {
        QFETCH(QString, file);
        QFETCH(QString, password);
        SKIP_WITHOUT_FOREIGN_FIXTURES();

        QString message;
        QCOMPARE(refusalKind(ForeignFixtures::bytes(file), password, message),
                 ForeignImportError::Kind::wrongPassword);
        QCOMPARE(message, QStringLiteral("Invalid password or corrupted file"));
    }

    // An empty password on an encrypted fixture must be refused with passwordNeeded, and each
    // message names its format.
    void asksForThePasswordOfEncryptedFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("Aegis") << "aegis-encrypted"
                               << "This Aegis file is encrypted: enter its password";
        QTest::newRow("2FAS") << "2fas-encrypted"
                              << "This 2FAS file is encrypted: enter its password";
        QTest::newRow("andOTP") << "andotp-encrypted"
                                << "This andOTP file is encrypted: enter its password";
    }

    void asksForThePasswordOfEncryptedFiles() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        SKIP_WITHOUT_FOREIGN_FIXTURES();

        QString got;
        QCOMPARE(refusalKind(ForeignFixtures::bytes(file), QString(), got),
                 ForeignImportError::Kind::passwordNeeded);
        QCOMPARE(got, message);
    }

    // Small hand-written files, each broken in one structural way. The expected kind is mostly
    // damaged, but unsupported where the content is readable yet cannot be used.
    void namesTheFormatOfADamagedFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ForeignImportError::Kind>("kind");
        QTest::addColumn<QString>("message");

        // Kept in a local because most rows share this kind.
        const auto damaged = ForeignImportError::Kind::damaged;
        QTest::newRow("Aegis without entries")
            << QByteArray(R"({"header":{"slots":null,"params":null},"db":{"version":2}})")
            << damaged << "This Aegis file cannot be read: its entry list is missing";
        QTest::newRow("Aegis with a salt that is not hex")
            << QByteArray(R"({"header":{"slots":[{"type":1,"key":"00","key_params":{"nonce":"00",)"
                          R"("tag":"00"},"n":1024,"r":8,"p":1,"salt":"xyz"}],)"
                          R"("params":{"nonce":"00","tag":"00"}},"db":"AAAA"})")
            << damaged << "This Aegis file cannot be read: a slot's salt is not hexadecimal";
        // An n of 1099511627776 must be rejected as out of range rather than attempted.
        QTest::newRow("Aegis with an absurd scrypt cost")
            << QByteArray(R"({"header":{"slots":[{"type":1,"key":"00","key_params":{"nonce":"00",)"
                          R"("tag":"00"},"n":1099511627776,"r":8,"p":1,"salt":"00"}],)"
                          R"("params":{"nonce":"00","tag":"00"}},"db":"AAAA"})")
            << damaged
            << "This Aegis file cannot be read: a password slot's scrypt settings are out of "
               "range";
        // Only a type-2 slot is present, which counts as unsupported, not damaged.
        QTest::newRow("Aegis with biometric slots only")
            << QByteArray(R"({"header":{"slots":[{"type":2,"key":"00"}],"params":{}},"db":"AAAA"})")
            << ForeignImportError::Kind::unsupported
            << "This Aegis vault has no password slot: export it again with a password";
        QTest::newRow("2FAS with a sealed part missing")
            << QByteArray(R"({"services":[],"schemaVersion":4,"servicesEncrypted":"AAAA:BBBB"})")
            << damaged
            << "This 2FAS file cannot be read: its encrypted services lack the salt or "
               "the IV";
        QTest::newRow("2FAS with ciphertext that is not Base64")
            << QByteArray(R"({"services":[],"schemaVersion":4,"servicesEncrypted":"*:AAAA:AAAA"})")
            << damaged << "This 2FAS file cannot be read: the services is not Base64";
        QTest::newRow("Bitwarden JSON without items")
            << QByteArray(R"({"encrypted":false,"folders":[],"items":{}})") << damaged
            << "This Bitwarden JSON file cannot be read: its item list is missing";
        QTest::newRow("encrypted Bitwarden JSON")
            << QByteArray(R"({"encrypted":true,"passwordProtected":true,"items":"x"})")
            << ForeignImportError::Kind::unsupported
            << "Encrypted Bitwarden exports cannot be read: export the vault again as "
               "unencrypted JSON";
        // The header has 4 columns and "Work,Mail,me" has 3, and the message reports both counts.
        QTest::newRow("Bitwarden CSV with a short row")
            << QByteArray("folder,name,login_username,login_totp\nWork,Mail,me\n") << damaged
            << "This Bitwarden CSV file cannot be read: a row has 3 columns where the header has 4";
        // The opening quote before Mail is never closed, so the parser's own sentence is appended
        // after the colon.
        QTest::newRow("Bitwarden CSV with an unclosed quote")
            << QByteArray("folder,name,login_username,login_totp\nWork,\"Mail,me,X\n") << damaged
            << "This Bitwarden CSV file cannot be read: A quoted field is never closed";
        QTest::newRow("Bitwarden CSV with text after a closing quote")
            << QByteArray("folder,name,login_username,login_totp\nWork,\"Mail\"x,me,X\n") << damaged
            << "This Bitwarden CSV file cannot be read: Text after a closing quote in line 2";
        QTest::newRow("FreeOTP+ with a token that is no object")
            << QByteArray(R"({"tokens":[3],"tokenOrder":[]})") << damaged
            << "This FreeOTP+ file cannot be read: a token is not a JSON object";
        // A number no double holds is read as null: only the member holding it is wrong.
        QTest::newRow("FreeOTP+ with a token that is a number beyond a double")
            << QByteArray(R"({"tokens":[1e999],"tokenOrder":[]})") << damaged
            << "This FreeOTP+ file cannot be read: a token is not a JSON object";
        // An entry with only an id is damaged, even though the outer structure is valid.
        QTest::newRow("Proton entry without content")
            << QByteArray(R"({"version":1,"entries":[{"id":"x"}]})") << damaged
            << "This Proton Authenticator file cannot be read: an entry has no content";
    }

    void namesTheFormatOfADamagedFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(ForeignImportError::Kind, kind);
        QFETCH(QString, message);

        QString got;
        // A non-empty password is passed, unlike asksForThePasswordOfEncryptedFiles, so refusals
        // here do not come from a missing password.
        QCOMPARE(refusalKind(bytes, QStringLiteral("password"), got), kind);
        QCOMPARE(got, message);
    }

    // Each row holds a single entry. An empty problem means the entry must import with the given
    // parameters, and otherwise the row states the problem wording.
    void readsEntriesTheSourceSpellsDifferently_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<OtpParameters>("parameters");

        // Lower-case Base32 with spaces must come out as JBSWY3DPEHPK3PXP, and "8" as text must be
        // read as eight digits.
        QTest::newRow("andOTP: lower-case kind, SHA-256 with a dash, digits as text")
            << QByteArray(R"([{"secret":"jbsw y3dp ehpk 3pxp","type":"totp","algorithm":"SHA-256",)"
                          R"("digits":"8","period":30,"label":"a"}])")
            << QString() << OtpParameters{.algorithm = OtpAlgorithm::sha256, .digits = 8};
        QTest::newRow("andOTP: MD5")
            << QByteArray(R"([{"secret":"JBSWY3DPEHPK3PXP","type":"TOTP","algorithm":"MD5",)"
                          R"("label":"a"}])")
            << "The algorithm must be SHA1, SHA256 or SHA512" << OtpParameters{};
        // 10 lies outside 6 to 8, so the entry is refused.
        QTest::newRow("andOTP: 10 digits")
            << QByteArray(
                   R"([{"secret":"JBSWY3DPEHPK3PXP","type":"TOTP","digits":10,"label":"a"}])")
            << "Codes must have 6, 7 or 8 digits" << OtpParameters{};
        // 5 s lies below the 10 to 120 s range.
        QTest::newRow("andOTP: period of 5 s")
            << QByteArray(R"([{"secret":"JBSWY3DPEHPK3PXP","type":"TOTP","period":5,"label":"a"}])")
            << "The period must be from 10 to 120 seconds" << OtpParameters{};
        QTest::newRow("andOTP: secret that is not Base32")
            << QByteArray(R"([{"secret":"JBSWY3DP!","type":"TOTP","label":"a"}])")
            << "The secret is not valid Base32" << OtpParameters{};
        QTest::newRow("Aegis: Yandex kind named")
            << QByteArray(R"({"header":{"slots":null},"db":{"entries":[{"type":"yandex",)"
                          R"("name":"a","info":{"secret":"JBSWY3DPEHPK3PXP"}}]}})")
            << "Accounts of the kind \"yandex\" are not supported" << OtpParameters{};
        // 300 does not fit in a byte, so the secret's byte array cannot be turned into Base32.
        QTest::newRow("FreeOTP+: byte out of range")
            << QByteArray(R"({"tokens":[{"type":"TOTP","label":"a","secret":[1,300]}]})")
            << "The secret is not valid Base32" << OtpParameters{};
        // With no label, the entry is refused for lacking a name, even though its secret is valid.
        QTest::newRow("andOTP: no name at all")
            << QByteArray(R"([{"secret":"JBSWY3DPEHPK3PXP","type":"TOTP"}])")
            << "The account has no name" << OtpParameters{};
    }

    void readsEntriesTheSourceSpellsDifferently() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        QFETCH(OtpParameters, parameters);

        const ForeignExport read = ForeignExportReader::read(bytes, QString());

        // Each input holds one entry, so first() refers to the entry under test.
        QCOMPARE(read.entries.size(), 1);
        QCOMPARE(read.entries.first().problem, problem);
        // Parameters and secret are compared only for accepted entries, and every accepted row
        // uses the same secret.
        if (problem.isEmpty()) {
            QCOMPARE(read.entries.first().account.parameters, parameters);
            QCOMPARE(read.entries.first().account.secret, QStringLiteral("JBFHX9CSUMMI2IFV"));
        }
    }
};

// Runs the test class without a GUI application, since nothing here draws.
QTEST_GUILESS_MAIN(ForeignExportTest)
#include "foreign_export_test.moc"
