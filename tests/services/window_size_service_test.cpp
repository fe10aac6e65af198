/*
 * Tests WindowSizeService as it restores a stored window size at start, stores the size it sees on
 * ticks and after resizes, resets to the default, and logs failures instead of throwing them. A
 * FakeWindow stands in for the platform window: it records placements and the minimum size,
 * reports a frame and screen size set by the test, and can be made to throw. The Fixture builds a
 * PreferenceStore in a temporary folder whose writer counts file writes or throws on request, and
 * hands it with the window to the service. Tests call the service directly, then wait with settle,
 * finishes or linesOnceSettled so that queued flushes and continuations run before checking the
 * store, the window and captured log lines.
 */
#include "domain/app_error.h"
#include "log_capture.h"
#include "services/atomic_file_writer.h"
#include "services/preference_store.h"
#include "services/window_platform.h"
#include "services/window_size_service.h"

#include <QList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>
#include <optional>

namespace {

const QString widthKey = QStringLiteral("window_width");
const QString heightKey = QStringLiteral("window_height");
// Non-finite stored values, which must fall back to the default size.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A window that remembers what it was told and reports the frame a test gives it.
class FakeWindow : public WindowPlatform {
public:
    // Throws before recording, so a failed placement leaves both placements and frame unchanged.
    void placeWindow(const QRectF& placed) override {
        if (placeFailure)
            throw AppError(*placeFailure);
        placements.append(placed);
        frame = placed;
    }
    void setMinimumSize(const QSizeF& size) override { minimumSize = size; }
    // A default QSizeF is invalid, which is how a test says the screen size is not known.
    [[nodiscard]] QSizeF availableSize() const override { return available; }
    // After dispose the tests expect this to hold an empty function again.
    void onResized(const std::function<void()>& resized) override { tellResized = resized; }
    // Acts as a user resize: the frame keeps its position, takes the new size, then the service's
    // resize callback runs.
    void resizeTo(const QSizeF& size) {
        frame.setSize(size);
        if (tellResized)
            tellResized();
    }
    [[nodiscard]] QRectF readFrame() const override {
        if (readFailure)
            throw AppError(*readFailure);
        return frame;
    }

    QRectF frame;
    QList<QRectF> placements;
    QSizeF minimumSize;
    QSizeF available;
    std::optional<QString> placeFailure;
    std::optional<QString> readFailure;
    std::function<void()> tellResized;
};

// A service over a store in a temporary folder that counts its file writes and can be told
// to fail them. Tests drive the ticks themselves; the timer's period only matters to one test.
class Fixture {
public:
    // The default period of one hour keeps the timer from firing during a test, so only explicit
    // checkWindowSize calls tick.
    explicit Fixture(std::chrono::milliseconds savePeriod = std::chrono::hours(1))
        : service(preferences, window, savePeriod) {}

    // An invalid value leaves the key out; text and numbers are stored with their own type.
    void store(const QString& key, const QVariant& value) {
        // A text value is stored as a string so that tests can plant a wrongly typed entry.
        if (value.typeId() == QMetaType::QString)
            preferences.setString(key, value.toString());
        else if (value.isValid())
            preferences.setDouble(key, value.toDouble());
    }

    // The stored number, or an invalid value when the key is absent.
    [[nodiscard]] QVariant stored(const QString& key) const {
        const std::optional<double> value = preferences.getDouble(key);
        return value ? QVariant(*value) : QVariant();
    }

    [[nodiscard]] QString filePath() const {
        return folder.filePath(QStringLiteral("preferences.json"));
    }

    QTemporaryDir folder;
    int fileWrites = 0;
    std::optional<QString> writeFailure;
    // Members are built in declaration order, so the folder exists and the counters are set before
    // this store, and the service comes last over a finished store and window. A write that is
    // told to fail throws before it is counted, so fileWrites counts only completed file
    // replacements.
    PreferenceStore preferences{filePath(), [this](const QString& path, const QByteArray& bytes) {
                                    if (writeFailure)
                                        throw AppError(*writeFailure);
                                    ++fileWrites;
                                    AtomicFileWriter::write(path, bytes);
                                }};
    FakeWindow window;
    WindowSizeService service;
};

// Waits for a service future; they never carry an error, so finishing is all there is to see.
bool finishes(QFuture<void> future) {
    // Polls while processing events; false means the future had not finished within qWaitFor's
    // default timeout.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }))
        return false;
    future.waitForFinished();
    return true;
}

// Collects log lines until they are the expected ones or time runs out; returns what came.
QStringList linesOnceSettled(LogCapture& log, const QStringList& expected) {
    // Returns whatever lines arrived, even on a timeout, so the caller's comparison shows what
    // differed. An empty expected list is met on the first empty poll.
    QStringList lines;
    (void)QTest::qWaitFor([&] {
        lines += log.take();
        return lines == expected;
    });
    return lines;
}

// Lets queued store flushes and continuations run.
void settle() {
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

} // namespace

class WindowSizeServiceTest : public QObject {
    Q_OBJECT

private slots:
    void restoresAUsableSize_data() {
        QTest::addColumn<QVariant>("storedWidth");
        QTest::addColumn<QVariant>("storedHeight");
        QTest::addColumn<QSizeF>("placedSize");
        QTest::addColumn<QString>("logLine");

        const QVariant absent;
        // With nothing stored, the default is 500x1000.
        QTest::newRow("empty store")
            << absent << absent << QSizeF(500, 1000) << "Window size set to: 500x1000";
        QTest::newRow("stored size") << QVariant(800.0) << QVariant(900.0) << QSizeF(800, 900)
                                     << "Window size set to: 800x900";
        // Accepted widths run from 300 to 3840 and heights from 500 to 2160, inclusive.
        QTest::newRow("smallest accepted") << QVariant(300.0) << QVariant(500.0) << QSizeF(300, 500)
                                           << "Window size set to: 300x500";
        QTest::newRow("largest accepted") << QVariant(3840.0) << QVariant(2160.0)
                                          << QSizeF(3840, 2160) << "Window size set to: 3840x2160";
        // An out-of-range width falls back to the default 500 alone; the stored height is still
        // used.
        QTest::newRow("width too small") << QVariant(200.0) << QVariant(900.0) << QSizeF(500, 900)
                                         << "Window size set to: 500x900";
        QTest::newRow("width too large") << QVariant(4000.0) << QVariant(900.0) << QSizeF(500, 900)
                                         << "Window size set to: 500x900";
        QTest::newRow("height too small") << QVariant(800.0) << QVariant(400.0) << QSizeF(800, 1000)
                                          << "Window size set to: 800x1000";
        QTest::newRow("height too large") << QVariant(800.0) << QVariant(3000.0)
                                          << QSizeF(800, 1000) << "Window size set to: 800x1000";
        // 1280.7 x 720.9 is placed exactly, but the log line truncates to 1280x720 rather than
        // rounding.
        QTest::newRow("fractions are placed, cut in the log")
            << QVariant(1280.7) << QVariant(720.9) << QSizeF(1280.7, 720.9)
            << "Window size set to: 1280x720";
        QTest::newRow("not a number") << QVariant(notANumber) << QVariant(notANumber)
                                      << QSizeF(500, 1000) << "Window size set to: 500x1000";
        QTest::newRow("infinite") << QVariant(infinity) << QVariant(-infinity) << QSizeF(500, 1000)
                                  << "Window size set to: 500x1000";
        // Text values are not read as numbers, so both fall back to the defaults.
        QTest::newRow("stored as text")
            << QVariant(QStringLiteral("800")) << QVariant(QStringLiteral("900"))
            << QSizeF(500, 1000) << "Window size set to: 500x1000";
        QTest::newRow("only the height stored")
            << absent << QVariant(700.0) << QSizeF(500, 700) << "Window size set to: 500x700";
    }

    void restoresAUsableSize() {
        QFETCH(QVariant, storedWidth);
        QFETCH(QVariant, storedHeight);
        QFETCH(QSizeF, placedSize);
        QFETCH(QString, logLine);
        Fixture fixture;
        fixture.store(widthKey, storedWidth);
        fixture.store(heightKey, storedHeight);
        LogCapture log;

        QVERIFY(finishes(fixture.service.initializeWindowSize()));

        // Exactly one placement, at the origin, and a minimum size of 300x500 whatever was stored.
        QCOMPARE(fixture.window.placements, QList<QRectF>{QRectF(QPointF(0, 0), placedSize)});
        QCOMPARE(fixture.window.minimumSize, QSizeF(300, 500));
        QVERIFY(fixture.service.isWatching());
        QCOMPARE(log.take(), QStringList{logLine});
    }

    void storesTheSizeTheTickSees_data() {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QVariant>("storedWidth");
        QTest::addColumn<QVariant>("storedHeight");
        QTest::addColumn<QStringList>("logLines");

        const QVariant absent;
        QTest::newRow("resized by the user")
            << QRectF(0, 0, 800, 900) << QVariant(800.0) << QVariant(900.0)
            << QStringList{"Saved window size: 800x900"};
        // The position is ignored; only the size is stored.
        QTest::newRow("moved away from the corner")
            << QRectF(250, 120, 800, 900) << QVariant(800.0) << QVariant(900.0)
            << QStringList{"Saved window size: 800x900"};
        // The stored values keep their fractions while the log truncates them.
        QTest::newRow("fractional size")
            << QRectF(0, 0, 800.6, 900.4) << QVariant(800.6) << QVariant(900.4)
            << QStringList{"Saved window size: 800x900"};
        QTest::newRow("smallest size")
            << QRectF(0, 0, 300, 500) << QVariant(300.0) << QVariant(500.0)
            << QStringList{"Saved window size: 300x500"};
        // Any frame below the 300x500 minimum, including a minimised one, stores and logs nothing.
        QTest::newRow("minimised") << QRectF(0, 0, 160, 28) << absent << absent << QStringList{};
        QTest::newRow("narrower than the minimum")
            << QRectF(0, 0, 299, 900) << absent << absent << QStringList{};
        QTest::newRow("lower than the minimum")
            << QRectF(0, 0, 800, 499) << absent << absent << QStringList{};
        // A width over 3840 is stored as the default 500, and a height over 2160 as the default
        // 1000; the other side is kept.
        QTest::newRow("wider than any screen")
            << QRectF(0, 0, 4000, 900) << QVariant(500.0) << QVariant(900.0)
            << QStringList{"Saved window size: 500x900"};
        QTest::newRow("higher than any screen")
            << QRectF(0, 0, 800, 2200) << QVariant(800.0) << QVariant(1000.0)
            << QStringList{"Saved window size: 800x1000"};
    }

    void storesTheSizeTheTickSees() {
        QFETCH(QRectF, frame);
        QFETCH(QVariant, storedWidth);
        QFETCH(QVariant, storedHeight);
        QFETCH(QStringList, logLines);
        Fixture fixture;
        fixture.window.frame = frame;
        LogCapture log;

        // The tick runs without initializeWindowSize, so nothing is stored before it.
        fixture.service.checkWindowSize();
        settle();

        QCOMPARE(linesOnceSettled(log, logLines), logLines);
        QCOMPARE(fixture.stored(widthKey), storedWidth);
        QCOMPARE(fixture.stored(heightKey), storedHeight);
        // The height is written once the width is in the file: two file replacements per save.
        QCOMPARE(fixture.fileWrites, storedWidth.isValid() ? 2 : 0);
    }

    // The restored size is what the file already holds: the ticks store only what the user
    // changes after that.
    void ticksStoreOnlyTheUsersNewSize() {
        Fixture fixture;
        fixture.store(widthKey, 800.0);
        fixture.store(heightKey, 900.0);
        QVERIFY(finishes(fixture.service.initializeWindowSize()));
        settle();
        const int writesBefore = fixture.fileWrites;
        LogCapture log;

        // The first tick sees the frame that initialize placed, which equals the stored 800x900.
        // Neither it nor a tick after a move writes anything.
        fixture.service.checkWindowSize();
        fixture.window.frame.moveTo(40, 40); // moved, same size
        fixture.service.checkWindowSize();
        settle();
        QCOMPARE(fixture.fileWrites, writesBefore);
        QCOMPARE(log.take(), QStringList{});

        fixture.window.frame.setSize(QSizeF(820, 900));
        fixture.service.checkWindowSize();
        const QStringList expected{"Saved window size: 820x900"};
        QCOMPARE(linesOnceSettled(log, expected), expected);
        QCOMPARE(fixture.fileWrites, writesBefore + 2);

        // The file holds what the next start will read.
        PreferenceStore reopened(fixture.filePath());
        QCOMPARE(reopened.getDouble(widthKey), std::optional<double>(820));
        QCOMPARE(reopened.getDouble(heightKey), std::optional<double>(900));
    }

    void shrinksToTheScreenAndKeepsTheStoredSize_data() {
        QTest::addColumn<QSizeF>("available");
        QTest::addColumn<QSizeF>("placedSize");
        QTest::addColumn<QSizeF>("minimumSize");

        // Each side is capped separately by the available size: 500x1000 on 1366x740 places
        // 500x740.
        QTest::newRow("default size on a 1366x768 screen")
            << QSizeF(1366, 740) << QSizeF(500, 740) << QSizeF(300, 500);
        QTest::newRow("1280x1100 screen at scale factor 2")
            << QSizeF(640, 520) << QSizeF(500, 520) << QSizeF(300, 500);
        // When the screen is smaller than 300x500, the minimum size is cut to the screen as well.
        QTest::newRow("screen smaller than the minimum size")
            << QSizeF(280, 400) << QSizeF(280, 400) << QSizeF(280, 400);
        QTest::newRow("screen large enough")
            << QSizeF(1920, 1050) << QSizeF(500, 1000) << QSizeF(300, 500);
        // An invalid available size leaves the stored size uncapped.
        QTest::newRow("screen not known") << QSizeF() << QSizeF(500, 1000) << QSizeF(300, 500);
    }

    void shrinksToTheScreenAndKeepsTheStoredSize() {
        QFETCH(QSizeF, available);
        QFETCH(QSizeF, placedSize);
        QFETCH(QSizeF, minimumSize);
        Fixture fixture;
        fixture.store(widthKey, 500.0);
        fixture.store(heightKey, 1000.0);
        fixture.window.available = available;

        QVERIFY(finishes(fixture.service.initializeWindowSize()));
        fixture.service.checkWindowSize();
        settle();

        // After a tick on the shrunken frame, the store must still hold 500x1000, so the cap never
        // overwrites the user's size.
        QCOMPARE(fixture.window.placements, QList<QRectF>{QRectF(QPointF(0, 0), placedSize)});
        QCOMPARE(fixture.window.minimumSize, minimumSize);
        QCOMPARE(fixture.stored(widthKey), QVariant(500.0));
        QCOMPARE(fixture.stored(heightKey), QVariant(1000.0));
    }

    void aSizeSkippedWhileMinimisedIsStoredOnRestore() {
        Fixture fixture;
        fixture.window.frame = QRectF(0, 0, 160, 28);
        // This tick sees a minimised frame and stores nothing. The next one, at 700x800, must
        // still save, so the skipped frame is not kept as the last seen size.
        fixture.service.checkWindowSize();
        settle();
        fixture.window.frame = QRectF(0, 0, 700, 800);
        LogCapture log;

        fixture.service.checkWindowSize();

        const QStringList expected{"Saved window size: 700x800"};
        QCOMPARE(linesOnceSettled(log, expected), expected);
        QCOMPARE(fixture.stored(widthKey), QVariant(700.0));
    }

    // A drag resizes the window many times; what it ended at is stored once the period has
    // passed, and nothing runs while the window is left alone.
    void aResizeIsStoredOnceThePeriodHasPassed() {
        // A 50 ms period lets the timer really fire here.
        Fixture fixture(std::chrono::milliseconds(50));
        QVERIFY(finishes(fixture.service.initializeWindowSize()));
        settle();
        const int writesBefore = fixture.fileWrites;
        for (const double width : {700.0, 750.0, 800.0})
            fixture.window.resizeTo(QSizeF(width, 900));

        // The height is awaited because it is written after the width. By then the width must be
        // the last of the three resizes.
        QTRY_COMPARE(fixture.stored(heightKey), QVariant(900.0));
        QCOMPARE(fixture.stored(widthKey), QVariant(800.0));
        // Three more periods pass with the window left alone. Exactly two writes means the burst
        // was saved once and idle ticks wrote nothing.
        QTest::qWait(150);
        QCOMPARE(fixture.fileWrites, writesBefore + 2);

        fixture.service.dispose();
        QVERIFY(!fixture.service.isWatching());
        QVERIFY(!fixture.window.tellResized);
    }

    // A screen smaller than the default size gets the default cut to what it shows.
    void resetFitsTheDefaultToTheScreen() {
        Fixture fixture;
        fixture.window.available = QSizeF(1366, 700);
        QVERIFY(finishes(fixture.service.initializeWindowSize()));

        QVERIFY(finishes(fixture.service.resetWindowSize()));

        // The default 500x1000 is capped to the 1366x700 screen, giving 500x700.
        QCOMPARE(fixture.window.placements.last(), QRectF(0, 0, 500, 700));
    }

    void resetRemovesTheKeysAndPlacesTheDefaultSize() {
        Fixture fixture;
        fixture.store(widthKey, 800.0);
        fixture.store(heightKey, 900.0);
        QVERIFY(finishes(fixture.service.initializeWindowSize()));
        fixture.service.checkWindowSize();
        settle();
        LogCapture log;

        QVERIFY(finishes(fixture.service.resetWindowSize()));

        // The keys are gone both in memory and in the file a new store reads.
        QVERIFY(!fixture.preferences.contains(widthKey));
        QVERIFY(!fixture.preferences.contains(heightKey));
        QCOMPARE(fixture.window.placements.last(), QRectF(0, 0, 500, 1000));
        QCOMPARE(log.take(), QStringList{"Reset window size to defaults: 500x1000"});
        PreferenceStore reopened(fixture.filePath());
        QVERIFY(!reopened.contains(widthKey));

        // With the keys removed, a tick on the 500x1000 frame counts as a new size and stores it.
        fixture.service.checkWindowSize();
        const QStringList expected{"Saved window size: 500x1000"};
        QCOMPARE(linesOnceSettled(log, expected), expected);
        QCOMPARE(fixture.stored(widthKey), QVariant(500.0));
        QCOMPARE(fixture.stored(heightKey), QVariant(1000.0));
    }

    void failuresAreLoggedNotPassedOn_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<bool>("watching");

        // A failed placement at start-up leaves the service not watching. Every later failure
        // keeps it watching.
        QTest::newRow("placing at start-up")
            << "initialize"
            << "place"
            << "Failed to set window size: Exception: no display" << false;
        // A read failure in a tick is logged as a check failure, but a write failure in a tick is
        // logged as a save failure.
        QTest::newRow("reading the frame in a tick")
            << "tick"
            << "read"
            << "Failed to check window size: Exception: no display" << true;
        QTest::newRow("reading the frame to save")
            << "save"
            << "read"
            << "Failed to save window size: Exception: no display" << true;
        QTest::newRow("writing the size")
            << "save"
            << "write"
            << "Failed to save window size: Exception: disk full" << true;
        QTest::newRow("writing from a tick")
            << "tick"
            << "write"
            << "Failed to save window size: Exception: disk full" << true;
        QTest::newRow("removing the size")
            << "reset"
            << "write"
            << "Failed to reset window size: Exception: disk full" << true;
        QTest::newRow("placing after reset")
            << "reset"
            << "place"
            << "Failed to reset window size: Exception: no display" << true;
    }

    void failuresAreLoggedNotPassedOn() {
        QFETCH(QString, operation);
        QFETCH(QString, failing);
        QFETCH(QString, logLine);
        QFETCH(bool, watching);
        Fixture fixture;
        // The frame is changed after initialize so that a tick or save sees a size different from
        // the one placed. Failures are set only after settle, so only the operation under test
        // meets them.
        if (operation != QLatin1String("initialize"))
            QVERIFY(finishes(fixture.service.initializeWindowSize()));
        fixture.window.frame = QRectF(0, 0, 800, 900);
        settle();
        if (failing == QLatin1String("place"))
            fixture.window.placeFailure = QStringLiteral("no display");
        else if (failing == QLatin1String("read"))
            fixture.window.readFailure = QStringLiteral("no display");
        else
            fixture.writeFailure = QStringLiteral("disk full");
        LogCapture log;

        // checkWindowSize returns no future, so for a tick this stays ready and the log is awaited
        // instead.
        QFuture<void> done = QtFuture::makeReadyFuture();
        if (operation == QLatin1String("initialize"))
            done = fixture.service.initializeWindowSize();
        else if (operation == QLatin1String("tick"))
            fixture.service.checkWindowSize();
        else if (operation == QLatin1String("save"))
            done = fixture.service.saveCurrentWindowSize();
        else
            done = fixture.service.resetWindowSize();

        QVERIFY(finishes(done));
        const QStringList expected{logLine};
        QCOMPARE(linesOnceSettled(log, expected), expected);
        QCOMPARE(fixture.service.isWatching(), watching);
    }
};

QTEST_GUILESS_MAIN(WindowSizeServiceTest)
#include "window_size_service_test.moc"
