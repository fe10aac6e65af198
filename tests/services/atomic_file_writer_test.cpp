/*
 * Tests AtomicFileWriter against a fresh temporary folder for each test. Writing must create
 * missing folders and replace the file's content, leaving no other entry behind. A writer built
 * with a callable that throws must keep the old file and leave no temporary file. removeLeftovers
 * must delete only temporary files of the same target that have the expected name shape and are
 * older than the limit. Failures must name the path and the system's reason without echoing the
 * content.
 */
#include "domain/app_error.h"
#include "services/atomic_file_writer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    // Returns an empty array if the file cannot be opened, so a missing file and an empty file
    // compare the same.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString& folder) {
    // Hidden entries are listed too, so a dot-named temporary file would still show up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class AtomicFileWriterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;

private slots:
    void init() {
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(_dir->isValid());
    }

    void createsFoldersAndReplacesTheFile() {
        const QString folder = _dir->filePath("a/b");
        const QString path = folder + "/file.json";
        AtomicFileWriter::write(path, "first");
        QCOMPARE(readFile(path), QByteArray("first"));
        AtomicFileWriter::write(path, "second, longer than the first");
        QCOMPARE(readFile(path), QByteArray("second, longer than the first"));
        // Empty content still writes an empty file rather than removing it.
        AtomicFileWriter::write(path, "");
        QCOMPARE(readFile(path), QByteArray());
        // Only the target remains; no temporary file is left from the three writes.
        QCOMPARE(entries(folder), QStringList{"file.json"});
    }

    void failureBeforeTheRenameLeavesTheOldFile() {
        const QString path = _dir->filePath("file.json");
        AtomicFileWriter::write(path, "old");
        // The callable is run by this writer and throws partway through the write.
        const AtomicFileWriter interrupted([] { throw AppError("stopped"); });
        QVERIFY_THROWS_EXCEPTION(AppError, interrupted(path, "new"));
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(entries(_dir->path()), QStringList{"file.json"});
    }

    // What a killed write leaves is removed once it is old enough not to be a write under way;
    // nothing else in the folder is touched.
    void oldLeftoversAreRemoved() {
        const QString path = _dir->filePath("file.json");
        AtomicFileWriter::write(path, "kept");
        // Creates an empty file and sets its modification time back by ageSeconds.
        const auto place = [this](const QString& name, int ageSeconds) {
            QFile file(_dir->filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
        };
        // With the one-minute limit, only this entry matches the target, has the six-character
        // suffix and is older than the limit.
        place("file.json.tmp-a1B2c3", 120);
        // Five seconds old, so it could be a write still under way and is kept.
        place("file.json.tmp-x9Y8z7", 5);
        // Old enough, but its suffix has a different shape, so it is kept.
        place("file.json.tmp-toolong", 120);
        // A leftover of another target is not touched.
        place("other.json.tmp-a1B2c3", 120);
        place("file.json.corrupt-20260101T000000Z", 120);

        AtomicFileWriter::removeLeftovers(path, std::chrono::minutes(1));

        QCOMPARE(
            entries(_dir->path()),
            (QStringList{"file.json", "file.json.corrupt-20260101T000000Z", "file.json.tmp-toolong",
                         "file.json.tmp-x9Y8z7", "other.json.tmp-a1B2c3"}));
        QCOMPARE(readFile(path), QByteArray("kept"));
    }

    void failuresNameThePathAndReason_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expectedStart");
        // "blocker" is created below as a regular file, so making a folder under it fails.
        QTest::newRow("parent is a regular file") << "blocker/file.json"
                                                  << "Cannot create folder %1/blocker: ";
        // "target" is created below as a folder that is not empty, so a file cannot replace it.
        QTest::newRow("target is a folder") << "target"
                                            << "Cannot replace %1/target: ";
    }

    void failuresNameThePathAndReason() {
        QFETCH(QString, target);
        QFETCH(QString, expectedStart);
        QFile blocker(_dir->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(QDir(_dir->path()).mkpath("target/inside"));

        try {
            AtomicFileWriter::write(_dir->filePath(target), "needle-content");
            // Reached only if no error was thrown.
            QFAIL("no error");
        } catch (const AppError& error) {
            const QString message = error.message();
            const QString start = expectedStart.arg(_dir->path());
            // The system's reason follows the path.
            QVERIFY2(message.startsWith(start) && message.size() > start.size(),
                     qPrintable(message));
            // The content being written must not leak into the message.
            QVERIFY(!message.contains("needle-content"));
        }
        // No temporary file is left behind and nothing was replaced.
        QCOMPARE(entries(_dir->path()), (QStringList{"blocker", "target"}));
        QCOMPARE(entries(_dir->filePath("target")), QStringList{"inside"});
        QCOMPARE(readFile(_dir->filePath("blocker")), QByteArray());
    }
};

QTEST_GUILESS_MAIN(AtomicFileWriterTest)
#include "atomic_file_writer_test.moc"
