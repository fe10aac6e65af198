/*
 * Checks OtpLinkExport, which writes accounts as otpauth links, one per line. Accounts come from
 * TestAccounts::linkedAccount, and each line is compared with OtpAuthUri::build and parsed back
 * with OtpAuthUri::parse. Other tests cover accounts whose secret yields no link, owner-only
 * permissions on new and replaced files, and an AtomicFileWriter whose hook throws, which must
 * leave the folder as it was. init gives every test function and data row a fresh temporary
 * folder.
 */
#include "domain/app_error.h"
#include "domain/auth_code.h"
#include "domain/otp_account.h"
#include "domain/otp_auth_uri.h"
#include "services/atomic_file_writer.h"
#include "services/otp_link_export.h"
#include "test_accounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using TestAccounts::linkedAccount;

// Returns an empty array when the file cannot be opened, so a missing file reads like an empty
// one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden is included so that a leftover dot-named temporary file is still listed.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

// The unencrypted export: one otpauth link a line, owner-only, whole or not at all.
class OtpLinkExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;

private slots:
    // Runs before every test function and data row; replacing the pointer deletes the previous
    // folder with everything in it.
    void init() {
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(_dir->isValid());
    }

    // Read back with the link reader, each line gives the account it was written from.
    void linesReadBackAsTheAccounts() {
        // The second secret is lower case with spaces, and the third label holds non-ASCII, an
        // ampersand and a colon, so the links must encode these and parsing must restore them.
        const QList<AuthCode> codes{
            linkedAccount(QStringLiteral("1"), QStringLiteral("GitHub (octo@example.com)"),
                          QStringLiteral("JBSWY3DPEHPK3PXP")),
            linkedAccount(QStringLiteral("2"), QStringLiteral("Bank"),
                          QStringLiteral("gezd gnbv gy3t qojq"),
                          {.algorithm = OtpAlgorithm::sha256, .digits = 8, .period = 60}),
            linkedAccount(QStringLiteral("3"), QStringLiteral("Bücher & Co (jo:e)"),
                          QStringLiteral("MFRGGZDFMZTWQ2LK"), {.period = 90})};
        // A label of the form "Issuer (name)" comes back split into name and issuer; "Bank" has no
        // parentheses and comes back as a name with an empty issuer, and its secret upper-cased
        // without spaces.
        const QList<OtpAccount> expected{
            {QStringLiteral("octo@example.com"), QStringLiteral("GitHub"),
             QStringLiteral("JBSWY3DPEHPK3PXP")},
            {QStringLiteral("Bank"),
             {},
             QStringLiteral("GEZDGNBVGY3TQOJQ"),
             {.algorithm = OtpAlgorithm::sha256, .digits = 8, .period = 60}},
            {QStringLiteral("jo:e"),
             QStringLiteral("Bücher & Co"),
             QStringLiteral("MFRGGZDFMZTWQ2LK"),
             {.period = 90}}};
        const QString path = _dir->filePath(QStringLiteral("links.txt"));

        // 0 is expected because every account here yields a link.
        QCOMPARE(OtpLinkExport::write(codes, path), 0);

        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.endsWith('\n'));
        // SkipEmptyParts drops the empty piece after the final newline, so the line count equals
        // the account count.
        const QStringList lines = QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), expected.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines.at(i), OtpAuthUri::build(codes.at(i)));
            // Compared whole, so a failure does not print the secret.
            QVERIFY2(OtpAuthUri::parse(lines.at(i)) == expected.at(i),
                     qPrintable(QStringLiteral("line %1").arg(i + 1)));
        }
    }

    void accountsWithoutALinkAreLeftOutAndCounted() {
        const QList<AuthCode> codes{linkedAccount(QStringLiteral("1"), QStringLiteral("Broken"),
                                                  QStringLiteral("NOT BASE32!")),
                                    linkedAccount(QStringLiteral("2"), QStringLiteral("Good"),
                                                  QStringLiteral("JBSWY3DPEHPK3PXP"))};
        const OtpLinkExport::Lines lines = OtpLinkExport::lines(codes);
        // "NOT BASE32!" holds a space and '!' and is not Base32, so that account gives no link:
        // skipped is 1 and the text holds only the second account's line and its newline.
        QCOMPARE(lines.skipped, 1);
        QCOMPARE(lines.text, (OtpAuthUri::build(codes.at(1)) + u'\n').toUtf8());
    }

    void fileIsForItsOwnerOnly_data() {
        QTest::addColumn<bool>("existedForAll");
        QTest::newRow("new file") << false;
        QTest::newRow("replacing a file others could read") << true;
    }

    void fileIsForItsOwnerOnly() {
        QFETCH(bool, existedForAll);
        const QString path = _dir->filePath(QStringLiteral("links.txt"));
        if (existedForAll) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            // Group and other read bits on the old file check that replacing it does not carry
            // them over.
            QVERIFY(
                old.setPermissions(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        OtpLinkExport::write({linkedAccount(QStringLiteral("1"), QStringLiteral("A"),
                                            QStringLiteral("JBSWY3DPEHPK3PXP"))},
                             path);
        // The ReadUser and WriteUser bits are masked out because Qt reports them for the current
        // user; what remains must be exactly owner read and write.
        QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 ownerOnly);
    }

    // A write stopped before the file is in place leaves the old file and no temporary one.
    void failureLeavesNoPartialFile_data() {
        QTest::addColumn<bool>("existed");
        QTest::newRow("no file before") << false;
        QTest::newRow("old file before") << true;
    }

    void failureLeavesNoPartialFile() {
        QFETCH(bool, existed);
        const QString path = _dir->filePath(QStringLiteral("links.txt"));
        if (existed)
            AtomicFileWriter::write(path, "old");
        // Every write through this writer throws AppError from its hook, and the export must let
        // that exception out.
        const AtomicFileWriter interrupted([] { throw AppError(QStringLiteral("disk full")); });
        QVERIFY_THROWS_EXCEPTION(
            AppError, OtpLinkExport::write({linkedAccount(QStringLiteral("1"), QStringLiteral("A"),
                                                          QStringLiteral("JBSWY3DPEHPK3PXP"))},
                                           path, interrupted));
        // Only the old file, or nothing at all, may remain: no temporary file from the stopped
        // write.
        QCOMPARE(entries(_dir->path()),
                 existed ? QStringList{QStringLiteral("links.txt")} : QStringList{});
        if (existed)
            QCOMPARE(readFile(path), QByteArray("old"));
    }
};

QTEST_GUILESS_MAIN(OtpLinkExportTest)
#include "otp_link_export_test.moc"
