#include "log_capture.h"
#include "ui/import_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Choosing the file of an import: what is read, what is refused, and what the user is told.
class ImportSessionTest : public QObject {
    Q_OBJECT

private slots:
    void loadReadsOnlyWhatCanBeABackup_data();
    void loadReadsOnlyWhatCanBeABackup();
    void importThatCannotStartSaysWhy();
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
    QCOMPARE(session.load(url), expectedMessage);
    QCOMPARE(session.fileSize(), expectedSize);
    QCOMPARE(logs.take(), expectedLog.isEmpty() ? QStringList() : QStringList{expectedLog});
}

void ImportSessionTest::importThatCannotStartSaysWhy() {
    // No state was installed, as after a start-up that failed before the interface came up.
    ImportSession session;
    LogCapture logs;
    const QString expected =
        QStringLiteral("Exception: The interface was started without its state");
    QCOMPARE(session.start(QStringLiteral("phrase")), expected);
    QCOMPARE(logs.take(), QStringList{QStringLiteral("Import error: ") + expected});
}

QTEST_GUILESS_MAIN(ImportSessionTest)
#include "import_session_test.moc"
