/*
 * Checks BackupActions::exportLinks, which takes what the save dialog returns (a file address or a
 * plain path) and writes one otpauth link per line. It returns an empty string on success, or a
 * message beginning "Exception: " on failure. Accounts come from fixture.storeCodes, and
 * linksLeftOut then tells how many of them could not be written. Each test works in its own
 * temporary folder and checks afterwards that exactly the expected files exist there.
 */
#include "app_scope_fixture.h"
#include "domain/otp_auth_uri.h"
#include "ui/backup_actions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// A file that cannot be opened reads as empty, so the content checks fail instead of erroring.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// "Export as otpauth links" as the settings page calls it, with what the save dialog hands over.
class BackupActionsTest : public QObject {
    Q_OBJECT

private slots:
    void linksGoWhereTheDialogSays_data();
    void linksGoWhereTheDialogSays();
    void linksExportFailureSaysWhy_data();
    void linksExportFailureSaysWhy();
    void linksExportCountsAccountsLeftOut();
};

// The names with spaces, "#", "%" and parentheses change under address encoding, so a file address
// must be decoded back to the exact name. The row without a suffix checks that no extension is
// appended.
void BackupActionsTest::linksGoWhereTheDialogSays_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("asUrl");

    QTest::newRow("file address") << QStringLiteral("links.txt") << true;
    QTest::newRow("file address of an edited name with spaces")
        << QStringLiteral("my links #2 (50%).txt") << true;
    QTest::newRow("plain path") << QStringLiteral("links.txt") << false;
    QTest::newRow("plain path of an edited name with spaces")
        << QStringLiteral("my links #2 (50%).txt") << false;
    QTest::newRow("edited name without a suffix") << QStringLiteral("accounts") << false;
}

void BackupActionsTest::linksGoWhereTheDialogSays() {
    QFETCH(QString, fileName);
    QFETCH(bool, asUrl);
    QTemporaryDir folder;
    AppScopeFixture fixture;
    // Only the id and name are given; the expected file shows the fixture filling in the secret
    // JBSWY3DPEHPK3PXP.
    fixture.storeCodes({{.id = QStringLiteral("a"), .name = QStringLiteral("GitHub (octo)")}});
    BackupActions actions(fixture.scope());
    const QString path = folder.filePath(fileName);

    // An empty string means the export succeeded.
    QCOMPARE(actions.exportLinks(asUrl ? QUrl::fromLocalFile(path).toString() : path), QString());

    // The chosen file must be the only file in the folder afterwards.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{fileName});
    // The name "GitHub (octo)" splits into issuer and label, and each link ends with a newline.
    QVERIFY(readFile(path) == "otpauth://totp/GitHub:octo?secret=JBFHX9CSUMMI2IFV&issuer=GitHub\n");
    QCOMPARE(actions.linksLeftOut(), 0);
}

// "%1" is replaced with the temporary folder. A https address and a relative path are rejected
// with the same message, and a path through the file "blocker" cannot get its folder made.
void BackupActionsTest::linksExportFailureSaysWhy_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expectedStart");

    QTest::newRow("not a local file")
        << QStringLiteral("https://example.com/links.txt")
        << QStringLiteral("Exception: The chosen location is not a local file");
    QTest::newRow("relative path")
        << QStringLiteral("links.txt")
        << QStringLiteral("Exception: The chosen location is not a local "
                          "file");
    QTest::newRow("folder that cannot be made")
        << QStringLiteral("%1/blocker/links.txt")
        << QStringLiteral("Exception: Cannot create folder %1/blocker: ");
}

void BackupActionsTest::linksExportFailureSaysWhy() {
    QFETCH(QString, file);
    QFETCH(QString, expectedStart);
    QTemporaryDir folder;
    // A file where the folder should be: even root cannot write under it.
    QFile blocker(folder.filePath(QStringLiteral("blocker")));
    // This creates "blocker" as an empty file, so no folder can be made under that name.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppScopeFixture fixture;
    fixture.storeCodes({{.id = QStringLiteral("a")}});
    BackupActions actions(fixture.scope());

    const QString error =
        actions.exportLinks(QString(file).replace(QStringLiteral("%1"), folder.path()));

    // Only the start is compared, because the reason after the colon comes from the system. The
    // full message is printed on failure.
    QVERIFY2(error.startsWith(QString(expectedStart).replace(QStringLiteral("%1"), folder.path())),
             qPrintable(error));
    // A failed export leaves nothing behind besides the blocker.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("blocker")});
}

void BackupActionsTest::linksExportCountsAccountsLeftOut() {
    QTemporaryDir folder;
    AppScopeFixture fixture;
    // Account "a" has a secret that is not base32 and is counted as left out, while the export as
    // a whole still succeeds. "Good" has no issuer part, so its link has no issuer parameter.
    fixture.storeCodes({{.id = QStringLiteral("a"), .secret = QStringLiteral("NOT BASE32!")},
                        {.id = QStringLiteral("b"), .name = QStringLiteral("Good")}});
    BackupActions actions(fixture.scope());
    const QString path = folder.filePath(QStringLiteral("links.txt"));

    QCOMPARE(actions.exportLinks(path), QString());

    QCOMPARE(actions.linksLeftOut(), 1);
    QVERIFY(readFile(path) == "otpauth://totp/Good?secret=JBFHX9CSUMMI2IFV\n");
}

// Nothing here needs a GUI application.
QTEST_GUILESS_MAIN(BackupActionsTest)
#include "backup_actions_test.moc"
