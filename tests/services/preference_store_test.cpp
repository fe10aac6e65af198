/*
 * Checks PreferenceStore, a key-value store kept in a JSON file where each entry is an object
 * naming its type: text, bool, int or double. Setters and remove change memory at once and return
 * a QFuture that finishes once the file has been written. That write happens only after control
 * returns to the event loop, so tests wait with QTRY_VERIFY and read failures out through
 * failureOf. Several tests give the store a writer function that counts, captures or fails writes.
 * Others cover type mismatches, batching, retries, unreadable files set aside under a stamped
 * .corrupt- name, unknown entries kept as they are, a crash during a write, and writes saved when
 * the store is destroyed.
 */
#include "domain/app_error.h"
#include "services/atomic_file_writer.h"
#include "services/preference_store.h"
#include "services/preference_type_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <csignal>
#include <future>
#include <limits>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using Value = PreferenceStore::Value;
// Lets Value be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Value)

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE only return from this void helper on failure; the failure is still recorded
// for the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The message of the AppError a finished write carries, or nothing when it succeeded.
std::optional<QString> failureOf(const QFuture<void>& future) {
    try {
        // waitForFinished rethrows an exception stored in the future; it is not const, hence the
        // copy. Only AppError is turned into a message, and any other exception propagates.
        QFuture<void>(future).waitForFinished();
    } catch (const AppError& error) {
        return error.message();
    }
    return std::nullopt;
}

// Doubles compare by bits so that -0.0 and the last digit of 0.1 count.
bool sameValue(const Value& a, const Value& b) {
    // Different alternatives never match, so int 1 differs from double 1.0.
    if (a.index() != b.index()) {
        return false;
    }
    // Any NaN matches any NaN; other doubles must match bit for bit, so -0.0 differs from 0.0
    // although == treats them as equal.
    if (const auto* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return std::isnan(*x) ? std::isnan(y)
                              : std::bit_cast<quint64>(*x) == std::bit_cast<quint64>(y);
    }
    return a == b;
}

// type is a Value alternative index: 0 text, 1 bool, 2 int, anything else double, the same order
// as typeNames.
std::optional<Value> readAs(const PreferenceStore& store, const QString& key, std::size_t type) {
    switch (type) {
    case 0:
        return store.getString(key);
    case 1:
        return store.getBool(key);
    case 2:
        return store.getInt(key);
    default:
        return store.getDouble(key);
    }
}

// Calls the typed setter that matches the alternative held, so one data row drives the matching
// API.
QFuture<void> writeValue(PreferenceStore& store, const QString& key, const Value& value) {
    return std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, QString>) {
                return store.setString(key, held);
            } else if constexpr (std::is_same_v<T, bool>) {
                return store.setBool(key, held);
            } else if constexpr (std::is_same_v<T, qint64>) {
                return store.setInt(key, held);
            } else {
                return store.setDouble(key, held);
            }
        },
        value);
}

// The type keys used in the file, in Value index order, and the names PreferenceTypeError messages
// use.
const QStringList typeNames{"text", "bool", "int", "double"};

} // namespace

class PreferenceStoreTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;

    [[nodiscard]] QString _path(const QString& name = QStringLiteral("preferences.json")) const {
        return _dir->filePath(name);
    }

private slots:
    // A fresh folder for every test function and data row; replacing the pointer deletes the
    // previous one.
    void init() {
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(_dir->isValid());
    }

    // Rows sit at the ends of each range: the 64-bit int limits, an int a double rounds off,
    // negative zero, the smallest subnormal, NaN, both infinities, and text that needs JSON
    // escapes.
    void valuesSurviveANewStore_data() {
        QTest::addColumn<Value>("value");
        const qint64 int64Min = std::numeric_limits<qint64>::min();
        const qint64 int64Max = std::numeric_limits<qint64>::max();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("text") << Value(QStringLiteral("hello"));
        QTest::newRow("empty text") << Value(QString());
        QTest::newRow("text with escapes and non-ASCII")
            << Value(QStringLiteral("\"q\" \\ \n\t ü → 😀 \u0001"));
        QTest::newRow("true") << Value(true);
        QTest::newRow("false") << Value(false);
        QTest::newRow("int zero") << Value(qint64(0));
        QTest::newRow("int minimum") << Value(int64Min);
        QTest::newRow("int maximum") << Value(int64Max);
        // (1 << 53) + 1 is 9007199254740993; the nearest double is 9007199254740992, so the value
        // survives only if the file keeps ints as integers.
        QTest::newRow("int a double cannot hold") << Value(qint64((1LL << 53) + 1));
        QTest::newRow("double 0.1") << Value(0.1);
        QTest::newRow("double whole") << Value(500.0);
        QTest::newRow("double negative zero") << Value(-0.0);
        QTest::newRow("double maximum") << Value(std::numeric_limits<double>::max());
        QTest::newRow("double smallest subnormal")
            << Value(std::numeric_limits<double>::denorm_min());
        QTest::newRow("double not a number") << Value(std::numeric_limits<double>::quiet_NaN());
        QTest::newRow("double infinity") << Value(inf);
        QTest::newRow("double negative infinity") << Value(-inf);
    }

    // The inner scope destroys the writing store before the reload, so the value has to come from
    // the file; an empty setAsidePath shows the file parsed cleanly.
    void valuesSurviveANewStore() {
        QFETCH(Value, value);
        {
            PreferenceStore store(_path());
            const QFuture<void> written = writeValue(store, QStringLiteral("key"), value);
            QTRY_VERIFY(written.isFinished());
            QCOMPARE(failureOf(written), std::nullopt);
        }
        const PreferenceStore reloaded(_path());
        QCOMPARE(reloaded.setAsidePath(), QString());
        const auto read = readAs(reloaded, QStringLiteral("key"), value.index());
        QVERIFY(read.has_value());
        QVERIFY(sameValue(*read, value));
    }

    // Files written by earlier versions must keep loading: this fixes the format.
    void loadsTheFileFormat() {
        // Whole doubles such as 500 appear as bare numbers, and NaN and infinities appear as the
        // strings "nan" and "-inf"; the ints span both 64-bit limits.
        writeFile(_path(), "{\n"
                           "\"auth_codes\": {\"text\": \"[]\"},"
                           "\"is_first_launch\": {\"bool\": false},"
                           "\"smallest\": {\"int\": -9223372036854775808},"
                           "\"largest\": {\"int\": 9223372036854775807},"
                           "\"window_width\": {\"double\": 500},"
                           "\"ratio\": {\"double\": 0.1},"
                           "\"unset\": {\"double\": \"nan\"},"
                           "\"far\": {\"double\": \"-inf\"}"
                           "\n}");
        const PreferenceStore store(_path());
        QCOMPARE(store.setAsidePath(), QString());
        QCOMPARE(store.getString("auth_codes"), QStringLiteral("[]"));
        QCOMPARE(store.getBool("is_first_launch"), false);
        QCOMPARE(store.getInt("smallest"), std::numeric_limits<qint64>::min());
        QCOMPARE(store.getInt("largest"), std::numeric_limits<qint64>::max());
        QCOMPARE(store.getDouble("window_width"), 500.0);
        QCOMPARE(store.getDouble("ratio"), 0.1);
        // NaN never compares equal, so it is checked with isnan.
        QVERIFY(std::isnan(*store.getDouble("unset")));
        QCOMPARE(store.getDouble("far"), -std::numeric_limits<double>::infinity());
    }

    void readingAnotherTypeThrows_data() {
        QTest::addColumn<Value>("stored");
        QTest::newRow("text") << Value(QStringLiteral("1"));
        QTest::newRow("bool") << Value(true);
        QTest::newRow("int") << Value(qint64(1));
        QTest::newRow("double") << Value(1.0);
    }

    // Each row stores one type and reads with all four getters: the matching getter gives a value,
    // and every other getter must throw PreferenceTypeError naming the stored and the requested
    // type.
    void readingAnotherTypeThrows() {
        QFETCH(Value, stored);
        PreferenceStore store(_path());
        // The future is dropped; memory already holds the value, which is all these reads need.
        writeValue(store, QStringLiteral("theme_mode"), stored);
        for (std::size_t type = 0; type < 4; ++type) {
            if (type == stored.index()) {
                QVERIFY(readAs(store, QStringLiteral("theme_mode"), type).has_value());
                continue;
            }
            try {
                readAs(store, QStringLiteral("theme_mode"), type);
                // QFAIL ends the function, so reaching it means the read returned instead of
                // throwing.
                QFAIL(
                    qPrintable(QStringLiteral("reading as %1 did not throw").arg(typeNames[type])));
            } catch (const PreferenceTypeError& error) {
                QCOMPARE(error.message(),
                         QStringLiteral("Preference \"theme_mode\" holds %1, not %2")
                             .arg(typeNames[stored.index()], typeNames[type]));
            }
        }
    }

    // An absent key gives nullopt from every getter instead of a type error.
    void absentKeyReadsAsNothing() {
        const PreferenceStore store(_path());
        for (std::size_t type = 0; type < 4; ++type) {
            QCOMPARE(readAs(store, QStringLiteral("missing"), type), std::nullopt);
        }
        QVERIFY(!store.contains(QStringLiteral("missing")));
    }

    void writesOfOneTurnBecomeOneFileWrite() {
        int writes = 0;
        // The counting writer still hands over to AtomicFileWriter, so the reload below sees what
        // that single write produced.
        PreferenceStore store(_path(), [&](const QString& path, const QByteArray& bytes) {
            ++writes;
            AtomicFileWriter::write(path, bytes);
        });
        const QList<QFuture<void>> futures{
            store.setInt("a", 1),     store.setInt("a", 2), store.setString("b", "x"),
            store.setBool("c", true), store.remove("c"),    store.setDouble("d", 2.5),
        };
        // Memory has every value at once, before anything reached the file.
        QCOMPARE(store.getInt("a"), 2);
        QCOMPARE(store.getString("b"), QStringLiteral("x"));
        QVERIFY(!store.contains("c"));
        QCOMPARE(store.getDouble("d"), 2.5);
        QCOMPARE(writes, 0);

        // Every future finishes without error from that one write, including those for the
        // overwritten a=1 and for c, set and then removed.
        for (const auto& future : futures) {
            QTRY_VERIFY(future.isFinished());
            QCOMPARE(failureOf(future), std::nullopt);
        }
        QCOMPARE(writes, 1);
        const PreferenceStore reloaded(_path());
        QCOMPARE(reloaded.getInt("a"), 2);
        QCOMPARE(reloaded.getString("b"), QStringLiteral("x"));
        QVERIFY(!reloaded.contains("c"));
        QCOMPARE(reloaded.getDouble("d"), 2.5);
    }

    // Keeps each byte snapshot the store hands to the writer, to check that every write carries
    // all changes made before it.
    void laterWritesCarryEarlierOnes() {
        QList<QByteArray> snapshots;
        PreferenceStore store(_path(), [&](const QString& path, const QByteArray& bytes) {
            snapshots.append(bytes);
            AtomicFileWriter::write(path, bytes);
        });
        QFuture<void> chainedWrite;
        QFuture<void> first = store.setInt("a", 1);
        // A write started while the first one completes must still get its own file write.
        const QFuture<void> chained = first.then([&] { chainedWrite = store.setInt("a", 3); });
        // Both are awaited because chainedWrite is assigned only when the continuation runs.
        QTRY_VERIFY(chained.isFinished() && chainedWrite.isFinished());
        QCOMPARE(failureOf(chainedWrite), std::nullopt);
        const QFuture<void> later = store.setInt("b", 2);
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(failureOf(later), std::nullopt);

        // Three writes: a=1, then a=3 from the continuation, then a=3 with b=2; each snapshot is
        // loaded into its own store to see what it holds.
        QCOMPARE(snapshots.size(), 3);
        // Each snapshot is copied to its own file, since a PreferenceStore is built from a path.
        const auto load = [&](int index) {
            const QString path = _path(QStringLiteral("snapshot-%1.json").arg(index));
            writeFile(path, snapshots[index]);
            return std::make_unique<PreferenceStore>(path);
        };
        QCOMPARE(load(0)->getInt("a"), 1);
        QCOMPARE(load(1)->getInt("a"), 3);
        QVERIFY(!load(1)->contains("b"));
        QCOMPARE(load(2)->getInt("a"), 3);
        QCOMPARE(load(2)->getInt("b"), 2);
        QCOMPARE(readFile(_path()), snapshots[2]);
    }

    void failedWriteIsReported_data() {
        QTest::addColumn<bool>("throwsAppError");
        QTest::addColumn<QString>("expectedMessage");
        QTest::newRow("writer throws AppError") << true << QStringLiteral("disk on fire");
        QTest::newRow("writer throws another exception")
            << false << QStringLiteral("Cannot save %1: disk on fire");
    }

    // The writer succeeds until failing is set, then throws AppError or std::runtime_error. An
    // AppError comes back with its own message, and any other exception comes back as "Cannot save
    // <path>: <what>".
    void failedWriteIsReported() {
        QFETCH(bool, throwsAppError);
        QFETCH(QString, expectedMessage);
        bool failing = false;
        PreferenceStore store(_path(), [&](const QString& path, const QByteArray& bytes) {
            if (!failing) {
                return AtomicFileWriter::write(path, bytes);
            }
            if (throwsAppError) {
                throw AppError(QStringLiteral("disk on fire"));
            }
            throw std::runtime_error("disk on fire");
        });
        const QFuture<void> good = store.setInt("a", 1);
        QTRY_VERIFY(good.isFinished());
        // The file as the last good write left it, to show that failed writes leave it untouched.
        const QByteArray lastGood = readFile(_path());

        failing = true;
        const QFuture<void> failedInt = store.setInt("a", 2);
        const QFuture<void> failedText = store.setString("b", "y");
        // Both setters run in the same turn, and both futures must carry the same message.
        QTRY_VERIFY(failedInt.isFinished() && failedText.isFinished());
        const QString message =
            expectedMessage.contains("%1") ? expectedMessage.arg(_path()) : expectedMessage;
        QCOMPARE(failureOf(failedInt), message);
        QCOMPARE(failureOf(failedText), message);
        // writeFailure holds the latest failure message until a write succeeds; memory keeps the
        // new values meanwhile.
        QCOMPARE(store.writeFailure(), message);
        QCOMPARE(store.getInt("a"), 2);
        QCOMPARE(store.getString("b"), QStringLiteral("y"));
        QCOMPARE(readFile(_path()), lastGood);

        // The values kept in memory go out with the next write that succeeds.
        failing = false;
        const QFuture<void> next = store.setBool("c", true);
        QTRY_VERIFY(next.isFinished());
        QCOMPARE(failureOf(next), std::nullopt);
        QCOMPARE(store.writeFailure(), QString());
        const PreferenceStore reloaded(_path());
        QCOMPARE(reloaded.getInt("a"), 2);
        QCOMPARE(reloaded.getString("b"), QStringLiteral("y"));
        QCOMPARE(reloaded.getBool("c"), true);
    }

    // With no further change, the store tries the failed write again by itself.
    void failedWriteIsRetriedUntilItSucceeds() {
        int failuresLeft = 0;
        PreferenceStore store(_path(), [&](const QString& path, const QByteArray& bytes) {
            if (failuresLeft > 0) {
                --failuresLeft;
                throw AppError(QStringLiteral("disk full"));
            }
            AtomicFileWriter::write(path, bytes);
        });
        // A 20 ms retry interval keeps the test short; QTRY_COMPARE polls for up to its default
        // five seconds.
        store.setRetryInterval(std::chrono::milliseconds(20));
        QSignalSpy reported(&store, &PreferenceStore::writeFailureChanged);

        failuresLeft = 2; // the write and the first retry
        (void)store.setInt("a", 7);
        // First the failure message is seen, then an empty string once the second retry has
        // written the file.
        QTRY_COMPARE(store.writeFailure(), QStringLiteral("disk full"));
        QTRY_COMPARE(store.writeFailure(), QString());

        QCOMPARE(failuresLeft, 0);
        QCOMPARE(reported.count(), 2); // failed, then saved: no report per retry
        QCOMPARE(PreferenceStore(_path()).getInt("a"), 7);
    }

    void writeIntoAnImpossibleFolderIsReported() {
        // A regular file where a folder is needed makes creating the folder fail.
        const QString blocker = _path("blocker");
        writeFile(blocker, "a regular file");
        const QString path = blocker + QStringLiteral("/preferences.json");
        PreferenceStore store(path);
        const QFuture<void> written = store.setString("word", "needle-value");
        QTRY_VERIFY(written.isFinished());
        const auto message = failureOf(written);
        QVERIFY(message.has_value());
        QVERIFY2(message->startsWith(QStringLiteral("Cannot create folder %1: ").arg(blocker)),
                 qPrintable(*message));
        // The error message must never contain the value being saved.
        QVERIFY(!message->contains("needle-value"));
        QCOMPARE(store.getString("word"), QStringLiteral("needle-value"));
        // The blocking file is left unchanged.
        QCOMPARE(readFile(blocker), QByteArray("a regular file"));
    }

    // Each row makes the whole file unusable, so the store must set it aside and start empty.
    void unreadableFileIsSetAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << QByteArray("not json at all");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("truncated") << QByteArray("{\"ok\":{\"bool\":true},\"b\":{\"te");
        QTest::newRow("top level is an array") << QByteArray("[{\"ok\":{\"bool\":true}}]");
        // The byte 0xff never occurs in valid UTF-8.
        QTest::newRow("invalid UTF-8")
            << QByteArray("{\"ok\":{\"bool\":true},\"b\":{\"text\":\"\xff\"}}");
        // Kept as it stands, such an entry would be written out recursively and exhaust the stack.
        QTest::newRow("an entry nested 50000 deep")
            << "{\"ok\":{\"bool\":true},\"b\":" + QByteArray(50000, '[') + QByteArray(50000, ']') +
                   "}";
    }

    // One entry this version cannot read hides nothing else: it is ignored, and every later save
    // writes it back as it stood.
    void entriesThatCannotBeReadAreKeptAndIgnored_data() {
        // A bare value, an unknown type key, two type keys, no key, and values of the wrong JSON
        // kind or out of range, such as 9223372036854775808, which is 2^63 and one past the int
        // maximum.
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("entry without type") << QByteArray("true");
        QTest::newRow("unknown type (a list)") << QByteArray(R"({"list":[1,2]})");
        QTest::newRow("two types") << QByteArray(R"({"int":1,"bool":true})");
        QTest::newRow("empty entry") << QByteArray("{}");
        QTest::newRow("bool given as number") << QByteArray(R"({"bool":1})");
        QTest::newRow("int with a fraction") << QByteArray(R"({"int":1.5})");
        QTest::newRow("int beyond 64 bits") << QByteArray(R"({"int":9223372036854775808})");
        QTest::newRow("text given as number") << QByteArray(R"({"text":5})");
        QTest::newRow("double as unknown text") << QByteArray(R"({"double":"1.5"})");
    }

    void entriesThatCannotBeReadAreKeptAndIgnored() {
        QFETCH(QByteArray, entry);
        // "ok" must still read as true, showing that one bad entry does not make the whole file
        // unreadable.
        writeFile(_path(), R"({"ok":{"bool":true},"b":)" + entry + "}");
        PreferenceStore store(_path());
        QCOMPARE(store.setAsidePath(), QString());
        QCOMPARE(store.getBool("ok"), true);

        const QFuture<void> written = store.setInt("later", 3);
        QTRY_VERIFY(written.isFinished());
        QCOMPARE(failureOf(written), std::nullopt);
        // ordered_json keeps key order, so the two dumps match only if the entry was written back
        // exactly as it stood.
        const auto file = nlohmann::ordered_json::parse(readFile(_path()).toStdString());
        QCOMPARE(file.at("b").dump(), nlohmann::ordered_json::parse(entry.toStdString()).dump());
        const PreferenceStore reloaded(_path());
        QCOMPARE(reloaded.getBool("ok"), true);
        QCOMPARE(reloaded.getInt("later"), 3);

        // A value this version writes under that key replaces the entry.
        const QFuture<void> replaced = store.setString("b", "new");
        QTRY_VERIFY(replaced.isFinished());
        QCOMPARE(PreferenceStore(_path()).getString("b"), QStringLiteral("new"));
    }

    void unreadableFileIsSetAside() {
        QFETCH(QByteArray, bytes);
        writeFile(_path(), bytes);
        // One second of slack, because the stamp has whole seconds and can fall below the moment
        // the test started.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1000);
        // Read ahead on another thread, as start-up does: reading alone moves nothing.
        PreferenceStore::FileContent content =
            std::async(std::launch::async, &PreferenceStore::read, _path()).get();
        // The file is still in place after reading, so setting aside happens in the constructor
        // that is given the content.
        QCOMPARE(readFile(_path()), bytes);
        PreferenceStore store(_path(), std::move(content));
        const QDateTime after = QDateTime::currentDateTimeUtc();

        // The stamp is date, 'T', time to the second, 'Z'; escape makes the temporary path's
        // characters match literally.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(_path()) + QStringLiteral("\\.corrupt-(\\d{8}T\\d{6}Z)")));
        const auto match = pattern.match(store.setAsidePath());
        QVERIFY2(match.hasMatch(), qPrintable(store.setAsidePath()));
        QDateTime stamp = QDateTime::fromString(match.captured(1), "yyyyMMdd'T'HHmmss'Z'");
        stamp.setTimeSpec(Qt::UTC);
        QVERIFY2(stamp >= before && stamp <= after, qPrintable(match.captured(1)));
        QCOMPARE(readFile(store.setAsidePath()), bytes);
        // The original path is gone and the store starts empty.
        QVERIFY(!QFile::exists(_path()));
        QVERIFY(!store.contains("ok"));

        const QFuture<void> written = store.setBool("fresh", true);
        QTRY_VERIFY(written.isFinished());
        QCOMPARE(failureOf(written), std::nullopt);
        const PreferenceStore reloaded(_path());
        QCOMPARE(reloaded.setAsidePath(), QString());
        QCOMPARE(reloaded.getBool("fresh"), true);
        // The later save creates a new file and leaves the set-aside copy as it was.
        QCOMPARE(readFile(store.setAsidePath()), bytes);
    }

    void settingAsideNeverOverwrites() {
        // Earlier set-aside files under every name the store could pick in the next seconds.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QStringList earlier;
        // Takes the stamped names for one second before now and five after, so the name the store
        // tries first is already taken.
        for (int second = -1; second <= 5; ++second) {
            earlier.append(_path() + QStringLiteral(".corrupt-") +
                           now.addSecs(second).toString("yyyyMMdd'T'HHmmss'Z'"));
            writeFile(earlier.last(), "earlier");
        }
        writeFile(_path(), "broken");
        const PreferenceStore store(_path());

        QVERIFY(store.setAsidePath().startsWith(_path() + QStringLiteral(".corrupt-")));
        QVERIFY(!earlier.contains(store.setAsidePath()));
        QCOMPARE(readFile(store.setAsidePath()), QByteArray("broken"));
        for (const QString& path : earlier) {
            QCOMPARE(readFile(path), QByteArray("earlier"));
        }
    }

    // A 240-character name plus ".corrupt-" (9) and the stamp (16) is 265 characters, beyond the
    // 255-byte name limit common on Linux file systems. A folder at the path cannot be read as a
    // file.
    void fileThatCannotBeSetAsideIsNeverOverwritten_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("isFolder");
        // The set-aside name would exceed the file system's limit on one name.
        QTest::newRow("unparsable, cannot be renamed") << QString(240, QLatin1Char('p')) << false;
        QTest::newRow("cannot be opened") << QStringLiteral("preferences.json") << true;
    }

    void fileThatCannotBeSetAsideIsNeverOverwritten() {
        QFETCH(QString, fileName);
        QFETCH(bool, isFolder);
        const QString path = _path(fileName);
        if (isFolder) {
            QVERIFY(QDir().mkdir(path));
        } else {
            writeFile(path, "broken");
        }
        PreferenceStore store(path);
        // An empty setAsidePath shows nothing was moved.
        QCOMPARE(store.setAsidePath(), QString());

        const QList<QFuture<void>> futures{store.setInt("a", 1), store.setBool("b", true)};
        for (const auto& future : futures) {
            QTRY_VERIFY(future.isFinished());
            const auto message = failureOf(future);
            QVERIFY(message.has_value());
            // Every save is refused with a message naming the path, so the file that could not be
            // set aside is never replaced.
            QVERIFY2(message->startsWith(QStringLiteral("Preferences are not saved: ")) &&
                         message->contains(path),
                     qPrintable(*message));
        }
        QCOMPARE(store.getInt("a"), 1);
        // The folder holds only the original entry: no new file, no temporary file and no
        // set-aside copy.
        QCOMPARE(QDir(_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{fileName});
        QCOMPARE(QFileInfo(path).isDir(), isFolder);
        if (!isFolder) {
            QCOMPARE(readFile(path), QByteArray("broken"));
        }
    }

    // A child process is killed by SIGKILL inside AtomicFileWriter's hook, halfway through a
    // replacement, to check that the old file survives and that a later store copes with the
    // leftover.
    void interruptedSaveKeepsTheOldFile() {
        {
            PreferenceStore store(_path());
            const QFuture<void> written = store.setInt("a", 1);
            QTRY_VERIFY(written.isFinished());
        }
        const QByteArray old = readFile(_path());
        const QByteArray replacement("{\"a\":{\"int\":2}}");

        // The child dies from SIGKILL without unwinding; _exit(1) is reached only if the hook did
        // not kill it.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            try {
                AtomicFileWriter([] { ::raise(SIGKILL); })(_path(), replacement);
            } catch (...) {
            }
            ::_exit(1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The child must have died by SIGKILL and not exited, or the hook never ran.
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        QCOMPARE(readFile(_path()), old);
        // Exactly one preferences.json.* file is left, holding the whole replacement, so the hook
        // ran after the temporary file was written and before it replaced the real one.
        const QStringList stale = QDir(_dir->path()).entryList({"preferences.json.*"}, QDir::Files);
        QCOMPARE(stale.size(), 1);
        QCOMPARE(readFile(_path(stale.first())), replacement);

        // A new store ignores the leftover, loads the old value and saves over it normally.
        PreferenceStore store(_path());
        QCOMPARE(store.setAsidePath(), QString());
        QCOMPARE(store.getInt("a"), 1);
        const QFuture<void> written = store.setInt("a", 3);
        QTRY_VERIFY(written.isFinished());
        QCOMPARE(failureOf(written), std::nullopt);
        QCOMPARE(PreferenceStore(_path()).getInt("a"), 3);
    }

    void removeTakesEffectAtOnceAndOnDisk() {
        {
            PreferenceStore store(_path());
            // Its future is dropped; the write of b, made in the same turn, also saves a.
            store.setInt("a", 1);
            const QFuture<void> written = store.setInt("b", 2);
            QTRY_VERIFY(written.isFinished());
        }
        PreferenceStore store(_path());
        const QFuture<void> removed = store.remove("a");
        // Removing a key that was never set also finishes without error.
        const QFuture<void> removedAbsent = store.remove("never-set");
        QVERIFY(!store.contains("a"));
        QCOMPARE(store.getInt("a"), std::nullopt);
        QTRY_VERIFY(removed.isFinished() && removedAbsent.isFinished());
        QCOMPARE(failureOf(removed), std::nullopt);
        QCOMPARE(failureOf(removedAbsent), std::nullopt);

        const PreferenceStore reloaded(_path());
        QVERIFY(!reloaded.contains("a"));
        QCOMPARE(reloaded.getInt("b"), 2);
    }

    void pendingWritesAreSavedWhenTheStoreGoes() {
        QFuture<void> written;
        {
            PreferenceStore store(_path());
            written = store.setInt("a", 5);
        }
        // The future is already finished right after the scope ends, so the destructor completes
        // pending writes before it returns.
        QVERIFY(written.isFinished());
        QCOMPARE(failureOf(written), std::nullopt);
        QCOMPARE(PreferenceStore(_path()).getInt("a"), 5);
    }
};

QTEST_GUILESS_MAIN(PreferenceStoreTest)
#include "preference_store_test.moc"
