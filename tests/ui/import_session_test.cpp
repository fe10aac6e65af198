#include "app_scope_fixture.h"
#include "log_capture.h"
#include "state/auth_codes_controller.h"
#include "test_accounts.h"
#include "ui/application.h"
#include "ui/import_session.h"

#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace TestAccounts;

namespace {
const QString password = QStringLiteral("phrase");
} // namespace

// Choosing the file of an import, what is read, what is refused, and how the import's steps reach
// the dialogs.
class ImportSessionTest : public QObject {
    Q_OBJECT

private slots:
    void loadReadsOnlyWhatCanBeABackup_data();
    void loadReadsOnlyWhatCanBeABackup();
    void aSlowFileDoesNotHoldTheWindow();
    // Installs a scope: runs after the test that needs none.
    void eachStepReachesTheDialogsInOrder_data();
    void eachStepReachesTheDialogsInOrder();
};

namespace {
enum class Chosen { Missing, NotLocal, Empty, AtLimit, OverLimit };
} // namespace
Q_DECLARE_METATYPE(Chosen)

void ImportSessionTest::loadReadsOnlyWhatCanBeABackup_data() {
    QTest::addColumn<Chosen>("chosen");
    QTest::addColumn<QString>("expectedMessage");
    QTest::addColumn<qint64>("expectedSize");
    QTest::addColumn<QString>("expectedLog");

    const QString failed = QStringLiteral("Failed to select file");
    QTest::newRow("missing file") << Chosen::Missing << failed << qint64(0)
                                  << QStringLiteral("File picker error: Exception: The file could "
                                                    "not be opened: No such file or directory");
    QTest::newRow("not a local file")
        << Chosen::NotLocal << failed << qint64(0)
        << QStringLiteral("File picker error: Exception: The chosen file is not a local file");
    QTest::newRow("empty file") << Chosen::Empty << QString() << qint64(0) << QString();
    QTest::newRow("exactly 64 MiB")
        << Chosen::AtLimit << QString() << ImportSession::maxFileBytes << QString();
    QTest::newRow("one byte over 64 MiB")
        << Chosen::OverLimit
        << QStringLiteral("This file is too large to be a Tamsel backup (over 64 MiB)") << qint64(0)
        << QStringLiteral("File picker error: Exception: The file is larger than 67108864 bytes");
}

void ImportSessionTest::loadReadsOnlyWhatCanBeABackup() {
    QFETCH(Chosen, chosen);
    QFETCH(QString, expectedMessage);
    QFETCH(qint64, expectedSize);
    QFETCH(QString, expectedLog);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chosen.tmsl"));
    QUrl url = QUrl::fromLocalFile(path);
    if (chosen == Chosen::NotLocal) {
        url = QUrl(QStringLiteral("https://example.com/chosen.tmsl"));
    } else if (chosen != Chosen::Missing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sparse: the size is there without writing 64 MiB.
        const qint64 sizes[] = {0, ImportSession::maxFileBytes, ImportSession::maxFileBytes + 1};
        QVERIFY(file.resize(sizes[static_cast<int>(chosen) - static_cast<int>(Chosen::Empty)]));
    }

    ImportSession session;
    LogCapture logs;
    const QFuture<QString> read = session.read(url);
    QTRY_VERIFY(read.isFinished());
    QCOMPARE(read.result(), expectedMessage);
    QCOMPARE(session.fileSize(), expectedSize);
    QCOMPARE(logs.take(), expectedLog.isEmpty() ? QStringList() : QStringList{expectedLog});
}

// A pipe gives its bytes only once its writer writes: read on the window's thread, it would hold
// the window until then (here: for ever, as the writer is this thread).
void ImportSessionTest::aSlowFileDoesNotHoldTheWindow() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("slow.tmsl"));
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ImportSession session;

    const QFuture<QString> read = session.read(QUrl::fromLocalFile(path));
    QVERIFY(!read.isFinished());
    QFile writer(path);
    QVERIFY(writer.open(QIODevice::WriteOnly));
    QCOMPARE(writer.write("{\"version\":1}"), 13);
    writer.close();

    QTRY_VERIFY(read.isFinished());
    QCOMPARE(read.result(), QString());
    QCOMPARE(session.fileSize(), 13);
}

void ImportSessionTest::eachStepReachesTheDialogsInOrder_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<QStringList>("expectedEvents");
    QTest::addColumn<int>("expectedAccounts");

    const auto backupOf = [](const QString& plaintext, const QString& key = password) {
        return EncryptionService().encrypt(plaintext, key).toUtf8();
    };
    const QByteArray oneAccount = backupOf(
        QStringLiteral(R"({"codes":%1})")
            .arg(QString::fromUtf8(StorageFixture::jsonOf({account(QStringLiteral("a"))}))));
    // One account outside the predefined category, in a file large enough for the category
    // choice; the envelope is JSON, so blanks after it leave it the same backup.
    QByteArray withCategory = backupOf(
        QStringLiteral(R"({"codes":%1,"categories":[{"id":"w","label":"Work"}]})")
            .arg(QString::fromUtf8(StorageFixture::jsonOf(
                {account(QStringLiteral("a"))
                     .copyWith(
                         {.category = AuthCodeCategory::fromJson(QStringLiteral("custom_w"))})}))));
    withCategory.append(10000 - withCategory.size(), ' ');

    QTest::newRow("wrong password: the message, then the dialog closes")
        << backupOf(QStringLiteral(R"({"codes":[]})"), QStringLiteral("other")) << true
        << QStringList{"message importFailure: Invalid password or corrupted file", "close"} << 0;
    QTest::newRow("no accounts: a warning, then the dialog closes")
        << backupOf(QStringLiteral(R"({"codes":[]})")) << true
        << QStringList{"message warning: No codes found in the backup file", "close"} << 0;
    QTest::newRow("added directly: the dialog closes, then the success")
        << oneAccount << true << QStringList{"close", "success: 1"} << 1;
    QTest::newRow("category choice: the dialog closes, the choice, its answer, the success")
        << withCategory << true
        << QStringList{"close", "category choice: 1", "success: 1, categories"} << 1;
    QTest::newRow("password dialog already gone: added without a word")
        << withCategory << false << QStringList{} << 1;
}

void ImportSessionTest::eachStepReachesTheDialogsInOrder() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, dialogShown);
    QFETCH(QStringList, expectedEvents);
    QFETCH(int, expectedAccounts);
    AppScopeFixture fixture;
    // The session takes the state from the engine that made it, as in the interface.
    QQmlEngine engine;
    Application application(fixture.scope());
    application.attachTo(engine);
    const auto accountCount = [&] {
        return fixture.scope().authCodesControllerProvider().state().size();
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("backup.tmsl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    ImportSession session;
    QQmlEngine::setContextForObject(&session, engine.rootContext());
    QStringList events;
    connect(&session, &ImportSession::messageRequested, &session,
            [&](const QString& text, ImportSession::MessageKind kind) {
                const QString kindName = kind == ImportSession::MessageKind::Warning
                                             ? QStringLiteral("warning")
                                             : QStringLiteral("importFailure");
                events.append(QStringLiteral("message %1: %2").arg(kindName, text));
            });
    // As the password dialog does when it closes.
    connect(&session, &ImportSession::closeRequested, &session, [&] {
        events.append(QStringLiteral("close"));
        session.setDialogShown(false);
    });
    connect(&session, &ImportSession::categoryChoiceRequested, &session, [&](int outsideDefault) {
        events.append(QStringLiteral("category choice: %1").arg(outsideDefault));
    });
    connect(&session, &ImportSession::succeeded, &session, [&](int added, bool hasCustom) {
        events.append(QStringLiteral("success: %1%2")
                          .arg(added)
                          .arg(hasCustom ? QStringLiteral(", categories") : QString()));
    });
    const QFuture<QString> read = session.read(QUrl::fromLocalFile(path));
    QTRY_VERIFY(read.isFinished());
    QCOMPARE(read.result(), QString());
    session.setDialogShown(dialogShown);

    QCOMPARE(session.start(password), QString());
    // Not at once: the password dialog shows that it is busy first.
    QVERIFY(events.isEmpty());
    // From the next turn on, the import goes as far as it can without the user; one it tells
    // nothing about shows only in the accounts.
    QTRY_VERIFY(!events.isEmpty() ||
                (expectedEvents.isEmpty() && accountCount() == expectedAccounts));
    if (events.contains(QStringLiteral("category choice: 1"))) {
        QCOMPARE(accountCount(), 0);
        session.keepOriginal();
        // A second click on its way counts for nothing.
        session.keepOriginal();
    }
    QCOMPARE(events, expectedEvents);
    QCOMPARE(accountCount(), expectedAccounts);
    // The bytes are let go once the password dialog has closed.
    if (events.contains(QStringLiteral("close")))
        QCOMPARE(session.fileSize(), 0);
}

QTEST_GUILESS_MAIN(ImportSessionTest)
#include "import_session_test.moc"
