/*
 * Checks how AccountIntake turns text, picture files, the clipboard and screen capture into
 * exactly one of four answers (accountFound, reviewRequested, choiceRequested, failed), which a
 * Steps value records with one signal spy per answer. Each test function and data row gets a fresh
 * AppScopeFixture and an intake built on its scope. Text is answered before readText returns,
 * while pictures are decoded on another thread, so those tests wait with QTRY. QR pictures come
 * from qrencodeImage and export links from serialisedPayload, and tests skip where these, or
 * oathtool, are unavailable.
 */
#include "app_scope_fixture.h"
#include "protobuf_payload.h"
#include "qrencode_tool.h"
#include "state/auth_codes_controller.h"
#include "ui/account_intake.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// The key "Hello!" followed by DE AD BE EF, and its Base32 form.
const char* const secretHex = "482e311b19f1873d4a09";
const QString secret = QStringLiteral("JBFHX9CSUMMI2IFV");
// Checked field by field in aLinkGivesTheAccountAndItsParameters: issuer "Example" from the label
// prefix, name "alice", SHA256, 8 digits and a 60 second period.
const QString accountLink = QStringLiteral(
    "otpauth://totp/Example:alice?secret=JBFHX9CSUMMI2IFV&algorithm=SHA256&digits=8&period=60");

// The code oathtool gives for the secret at the instant; empty when it failed.
QString oathtoolCode(const QString& base32, const QString& algorithm, int digits,
                     qint64 epochSeconds) {
    // The instant is passed with --now so the code matches the fixture's clock rather than the
    // wall clock; a run longer than ten seconds or a non-zero exit gives the empty string.
    QProcess process;
    process.start(QStringLiteral("oathtool"),
                  {QStringLiteral("--totp=") + algorithm, QStringLiteral("--digits=%1").arg(digits),
                   QStringLiteral("--now=@%1").arg(epochSeconds), QStringLiteral("--base32"),
                   base32});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// The payload bytes are mapped one to one onto Latin-1 characters and percent-encoded, so binary
// bytes survive in the query. Example: batchSize 3 with batchIndex 1 claims to be the second of
// three parts, which anExportLinkFillsTheReview expects to be reported as parts 1 and 3 missing.
QString exportLink(const QJsonArray& accounts, int batchSize = 1, int batchIndex = 0) {
    const QByteArray data = serialisedPayload({{"version", 1},
                                               {"batch_size", batchSize},
                                               {"batch_index", batchIndex},
                                               {"batch_id", 42},
                                               {"otp_parameters", accounts}});
    return QStringLiteral("otpauth-migration://offline?data=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(data)));
}

// The algorithm and digit numbers go into the payload as given; only
// anExportPictureGivesAccountsWithTheRightCodes passes values other than the defaults.
QJsonObject exportedAccount(const QString& name, int algorithm = 1, int digits = 1) {
    return {{"secret", secretHex},    {"name", name},     {"issuer", "Example"},
            {"algorithm", algorithm}, {"digits", digits}, {"type", 2}};
}

// The pictures side by side on white.
QImage sideBySide(const QList<QImage>& images) {
    // Width adds up and height is the tallest: pictures of 100×100 and 120×120 give 220×120, the
    // shorter one left on white below it, each drawn at the running x offset.
    int width = 0;
    int height = 0;
    for (const QImage& image : images) {
        width += image.width();
        height = std::max(height, image.height());
    }
    QImage joined(width, height, QImage::Format_RGB32);
    joined.fill(Qt::white);
    QPainter painter(&joined);
    int x = 0;
    for (const QImage& image : images) {
        painter.drawImage(x, 0, image);
        x += image.width();
    }
    return joined;
}

} // namespace

// Reading QR codes and links into accounts: what each kind of text leads to, pictures decoded
// away from the interface thread, and the picture file that held a secret.
class AccountIntakeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A wastebasket of the test's own, not the user's.
        QVERIFY(_folder.isValid());
        // The data folder is made here, unlike in aPictureGoesToTheWastebasketOfAFreshHome, which
        // points at a data home that does not exist yet.
        QVERIFY(QDir(_folder.path()).mkpath(QStringLiteral("data")));
        qputenv("XDG_DATA_HOME", _folder.filePath(QStringLiteral("data")).toLocal8Bit());
    }

    // Built anew for every test function and data row, so no intake state, offered file or stored
    // account carries over.
    void init() {
        _fixture = std::make_unique<AppScopeFixture>();
        _intake = std::make_unique<AccountIntake>(_fixture->scope());
    }

    // The intake goes first because it was built from the fixture's scope.
    void cleanup() {
        _intake.reset();
        _fixture.reset();
    }

    // Failures also carry their exact message. Rows worth noting: a link is found inside other
    // text, two usable links lead to a choice, and a refused counter-based link beside a usable
    // one still lets the usable one give an account.
    void eachTextLeadsToItsStep_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");

        QTest::newRow("account link") << accountLink << "account"
                                      << "";
        QTest::newRow("account link within other text")
            << "Your key: " + accountLink + " (keep it safe)"
            << "account"
            << "";
        QTest::newRow("counter-based account")
            << "otpauth://hotp/a?secret=JBFHX9CSUMMI2IFV&counter=3"
            << "failed"
            << "Counter-based (HOTP) accounts are not supported";
        QTest::newRow("bad secret") << "otpauth://totp/a?secret=1"
                                    << "failed"
                                    << "The link's secret key is not valid Base32";
        QTest::newRow("no link") << "just words"
                                 << "failed"
                                 << "No otpauth:// or otpauth-migration:// link found";
        QTest::newRow("two accounts")
            << accountLink + "\n" + "otpauth://totp/bob?secret=GEZDGNBVGY3TQOJQ"
            << "choice"
            << "";
        QTest::newRow("an account and a refused one")
            << "otpauth://hotp/a?secret=JBFHX9CSUMMI2IFV\n" + accountLink << "account"
            << "";
    }

    // readText answers before it returns, so no waiting is needed, and the intake is not left
    // busy.
    void eachTextLeadsToItsStep() {
        QFETCH(QString, text);
        QFETCH(QString, step);
        QFETCH(QString, message);
        const Steps steps(*_intake);
        _intake->readText(text);
        QCOMPARE(steps.taken(), step);
        if (step == QLatin1String("failed"))
            QCOMPARE(steps.failed.constFirst().constFirst().toString(), message);
        QVERIFY(!_intake->isBusy());
    }

    void aLinkGivesTheAccountAndItsParameters() {
        const Steps steps(*_intake);
        _intake->readText(accountLink);
        QCOMPARE(steps.account.size(), 1);
        const QVariantMap account = steps.account.constFirst().constFirst().toMap();
        QCOMPARE(account.value("name").toString(), QStringLiteral("alice"));
        QCOMPARE(account.value("issuer").toString(), QStringLiteral("Example"));
        // Unlike QCOMPARE, a failing QVERIFY prints no values, so the secret stays out of the log.
        QVERIFY(account.value("secret").toString() == secret);
        QCOMPARE(account.value("algorithm").toString(), QStringLiteral("SHA256"));
        QCOMPARE(account.value("digits").toInt(), 8);
        QCOMPARE(account.value("period").toInt(), 60);
        // Not from a file: nothing to offer to delete.
        QVERIFY(_intake->imageFile().isEmpty());
    }

    // Batch index 1 of 3 yields a review of its two accounts plus a note naming the two parts not
    // scanned.
    void anExportLinkFillsTheReview() {
        SKIP_WITHOUT_PROTOBUF();
        const Steps steps(*_intake);
        _intake->readText(exportLink({exportedAccount("one"), exportedAccount("two")}, 3, 1));
        QCOMPARE(steps.taken(), QStringLiteral("review"));
        QCOMPARE(_intake->review()->rowCount(), 2);
        QCOMPARE(_intake->review()->missingParts(),
                 QStringLiteral("Parts 1 and 3 of 3 are missing: scan them too"));
    }

    void severalCodesAreOfferedToChooseFrom() {
        SKIP_WITHOUT_PROTOBUF();
        const Steps steps(*_intake);
        const QString second = QStringLiteral("otpauth://totp/bob?secret=GEZDGNBVGY3TQOJQ");
        _intake->readText(accountLink + " " +
                          exportLink({exportedAccount("one"), exportedAccount("two")}) + " " +
                          second);
        // Labels take three forms: issuer with the name in brackets, a migration with its account
        // count, and the bare name when the link has no issuer.
        QCOMPARE(steps.taken(), QStringLiteral("choice"));
        QCOMPARE(steps.choice.constFirst().constFirst().toStringList(),
                 (QStringList{"Example (alice)", "Migration: 2 accounts", "bob"}));

        // Index 2 is the third label, bob's link, which gives an account directly.
        _intake->choose(2);
        QCOMPARE(steps.account.size(), 1);
        QCOMPARE(steps.account.constFirst().constFirst().toMap().value("name").toString(),
                 QStringLiteral("bob"));
        // A choice is taken once.
        _intake->choose(1);
        QCOMPARE(steps.review.size(), 0);
    }

    void aPictureFileIsDecodedAwayFromTheInterface() {
        SKIP_WITHOUT_QRENCODE();
        const QString path = _folder.filePath(QStringLiteral("code.png"));
        QVERIFY(qrencodeImage(accountLink, 6).save(path));
        const Steps steps(*_intake);

        _intake->readImageFile(QUrl::fromLocalFile(path));
        // Busy at once, before the other thread has answered.
        QVERIFY(_intake->isBusy());
        QVERIFY(steps.total() == 0);
        // QTRY waits until the other thread has answered once; the busy flag is off by then.
        QTRY_COMPARE(steps.total(), 1);
        QVERIFY(!_intake->isBusy());
        QCOMPARE(steps.taken(), QStringLiteral("account"));
        QCOMPARE(steps.account.constFirst().constFirst().toMap().value("digits").toInt(), 8);
        // A picture file that gave an account is offered for deletion; deleteImageFile returns an
        // empty string on success, removes the file and withdraws the offer.
        QCOMPARE(_intake->imageFile(), QUrl::fromLocalFile(path));

        QCOMPARE(_intake->deleteImageFile(), QString());
        QVERIFY(!QFile::exists(path));
        QVERIFY(_intake->imageFile().isEmpty());
    }

    void pictureProblemsAreSaid_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");

        QTest::newRow("no code in the picture") << "blank.png"
                                                << "No QR code found";
        QTest::newRow("missing file") << "missing.png"
                                      << "";
    }

    void pictureProblemsAreSaid() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        // The blank picture is written for every row so that the first row finds it; missing.png
        // is never written.
        QImage blank(200, 200, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QVERIFY(blank.save(_folder.filePath(QStringLiteral("blank.png"))));
        const Steps steps(*_intake);
        _intake->readImageFile(QUrl::fromLocalFile(_folder.filePath(file)));
        QTRY_COMPARE(steps.total(), 1);
        QCOMPARE(steps.taken(), QStringLiteral("failed"));
        const QString said = steps.failed.constFirst().constFirst().toString();
        // For a missing file only some message is required, its wording left to the intake.
        if (message.isEmpty())
            QVERIFY(!said.isEmpty());
        else
            QCOMPARE(said, message);
        QVERIFY(_intake->imageFile().isEmpty());
    }

    void codesSideBySideInOnePictureAreOffered() {
        SKIP_WITHOUT_QRENCODE();
        const QString path = _folder.filePath(QStringLiteral("two.png"));
        QVERIFY(sideBySide({qrencodeImage(accountLink, 5),
                            qrencodeImage(
                                QStringLiteral("otpauth://totp/bob?secret=GEZDGNBVGY3TQOJQ"), 5)})
                    .save(path));
        const Steps steps(*_intake);
        _intake->readImageFile(QUrl::fromLocalFile(path));
        QTRY_COMPARE(steps.total(), 1);
        QCOMPARE(steps.choice.constFirst().constFirst().toStringList(),
                 (QStringList{"Example (alice)", "bob"}));
        // The file is offered for deletion only once an account from it was chosen.
        QVERIFY(_intake->imageFile().isEmpty());
        _intake->choose(0);
        QCOMPARE(_intake->imageFile(), QUrl::fromLocalFile(path));
        // keepImageFile withdraws the offer and leaves the file where it is, unlike
        // deleteImageFile.
        _intake->keepImageFile();
        QVERIFY(_intake->imageFile().isEmpty());
        QVERIFY(QFile::exists(path));
    }

    // The whole way from a picture of an export to stored accounts, checked against oathtool.
    void anExportPictureGivesAccountsWithTheRightCodes() {
        SKIP_WITHOUT_QRENCODE();
        SKIP_WITHOUT_PROTOBUF();
        if (QStandardPaths::findExecutable(QStringLiteral("oathtool")).isEmpty())
            QSKIP("oathtool is not installed");
        const QString path = _folder.filePath(QStringLiteral("export.png"));
        // SHA256 (2) with eight digits (2).
        QVERIFY(qrencodeImage(exportLink({exportedAccount("wide", 2, 2)}), 4).save(path));
        const Steps steps(*_intake);
        _intake->readImageFile(QUrl::fromLocalFile(path));
        QTRY_COMPARE(steps.total(), 1);
        QCOMPARE(steps.taken(), QStringLiteral("review"));
        // The export holds one account, so addChosen adds exactly one, which becomes the last in
        // the controller's state.
        QCOMPARE(_intake->review()->addChosen(), 1);

        const AuthCode& added = _fixture->scope().authCodesControllerProvider().state().constLast();
        // The fixture's now is divided by 1000 to give the seconds oathtool takes, so both sides
        // compute the code for the same instant.
        const QString expected =
            oathtoolCode(secret, QStringLiteral("SHA256"), 8, _fixture->now / 1000);
        QVERIFY(!expected.isEmpty());
        QVERIFY(added.currentCode() == expected);
    }

    // In a fresh home, without the folder that holds the wastebasket, the picture still goes to
    // the wastebasket and nothing is left in the working folder.
    void aPictureGoesToTheWastebasketOfAFreshHome() {
        SKIP_WITHOUT_QRENCODE();
        // XDG_DATA_HOME is pointed at a folder not yet made; the scope guards restore it and the
        // working folder when the function leaves, including through a failed QVERIFY, which
        // returns early.
        const QString data = _folder.filePath(QStringLiteral("fresh/share"));
        const QByteArray dataBefore = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        const auto restoreData = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataBefore); });
        QTemporaryDir working;
        QVERIFY(working.isValid());
        const QString workingBefore = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        const auto restoreWorking = qScopeGuard([&] { QDir::setCurrent(workingBefore); });

        const QString path = _folder.filePath(QStringLiteral("fresh.png"));
        QVERIFY(qrencodeImage(accountLink, 6).save(path));
        const Steps steps(*_intake);
        _intake->readImageFile(QUrl::fromLocalFile(path));
        QTRY_COMPARE(steps.total(), 1);
        QCOMPARE(_intake->deleteImageFile(), QString());

        QVERIFY(!QFile::exists(path));
        // The picture must land in Trash/files under the new data home, the layout of the
        // freedesktop trash.
        QVERIFY(QFile::exists(data + QStringLiteral("/Trash/files/fresh.png")));
        QCOMPARE(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void deletingAFileThatWentAwaySaysSo() {
        SKIP_WITHOUT_QRENCODE();
        const QString path = _folder.filePath(QStringLiteral("gone.png"));
        QVERIFY(qrencodeImage(accountLink, 6).save(path));
        const Steps steps(*_intake);
        _intake->readImageFile(QUrl::fromLocalFile(path));
        QTRY_COMPARE(steps.total(), 1);
        // Removing the file behind the intake makes the delete fail with the message checked
        // below.
        QVERIFY(QFile::remove(path));
        QVERIFY(_intake->deleteImageFile().startsWith(
            QStringLiteral("The image could not be deleted: ")));
        // Still offered, so the user may try again.
        QCOMPARE(_intake->imageFile(), QUrl::fromLocalFile(path));
    }

    void theClipboardIsReadAsPictureOrText() {
        SKIP_WITHOUT_QRENCODE();
        const Steps steps(*_intake);
        // Text on the clipboard is answered at once; the picture set next is decoded on another
        // thread, so the second account is awaited.
        QGuiApplication::clipboard()->setText(accountLink);
        _intake->readClipboard();
        QCOMPARE(steps.taken(), QStringLiteral("account"));

        QGuiApplication::clipboard()->setImage(qrencodeImage(accountLink, 6));
        _intake->readClipboard();
        QTRY_COMPARE(steps.account.size(), 2);
        // Cleared so the picture does not stay on the shared clipboard after the test.
        QGuiApplication::clipboard()->clear();
    }

    void captureThatCannotWorkHereIsSaid() {
        // Runs only where the platform has no capture source; scanScreen then answers failed
        // asynchronously and leaves the intake not busy.
        if (ScreenCapture::sourceFor(QGuiApplication::platformName()) !=
            ScreenCapture::Source::none) {
            QSKIP("screen capture may work on this platform");
        }
        const Steps steps(*_intake);
        _intake->scanScreen(nullptr);
        QTRY_COMPARE(steps.total(), 1);
        QVERIFY(steps.failed.constFirst().constFirst().toString().startsWith(
            QStringLiteral("Screen capture is not available here: ")));
        QVERIFY(!_intake->isBusy());
    }

private:
    // Which of the intake's answers came, and with what.
    struct Steps {
        // The spies connect when Steps is built and count only signals after that, so each test
        // builds it before the read it checks.
        explicit Steps(AccountIntake& intake)
            : account(&intake, &AccountIntake::accountFound)
            , review(&intake, &AccountIntake::reviewRequested)
            , choice(&intake, &AccountIntake::choiceRequested)
            , failed(&intake, &AccountIntake::failed) {}

        // The sum of all answers; taken() names the one answer only when this is exactly 1.
        [[nodiscard]] qsizetype total() const {
            return account.size() + review.size() + choice.size() + failed.size();
        }
        // The one answer given, by name; "none" or "several" otherwise.
        [[nodiscard]] QString taken() const {
            if (total() != 1)
                return total() == 0 ? QStringLiteral("none") : QStringLiteral("several");
            if (!account.isEmpty())
                return QStringLiteral("account");
            if (!review.isEmpty())
                return QStringLiteral("review");
            if (!choice.isEmpty())
                return QStringLiteral("choice");
            return QStringLiteral("failed");
        }

        QSignalSpy account;
        QSignalSpy review;
        QSignalSpy choice;
        QSignalSpy failed;
    };

    // Lives for the whole test case, holding the generated pictures and the data home set in
    // initTestCase.
    QTemporaryDir _folder;
    std::unique_ptr<AppScopeFixture> _fixture;
    std::unique_ptr<AccountIntake> _intake;
};

QTEST_MAIN(AccountIntakeTest)

#include "account_intake_test.moc"
