/*
 * Tests IdleLock, which locks the BiometricService once no input has arrived for a configured
 * number of minutes. Time comes from an injected clock, so each case just sets IdleFixture::now
 * and calls check(). noteActivity, or any input event passing the lock's event filter, restarts
 * the idle time. lockNow locks at once and also restarts it. lockEngaged is expected only when a
 * lock actually happens: not when no PIN is set, and not when the service was already locked.
 */
#include "services/biometric_service.h"
#include "services/preference_store.h"
#include "state/idle_lock.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The cheapest cost argon2 allows; the cost plays no part here.
constexpr Argon2Cost cheapCost{8, 1, 1};
// The fake clock's starting point in milliseconds; every case sets the clock as an offset from it.
constexpr qint64 start = 1'700'000'000'000;
constexpr qint64 minute = 60'000;

// The idle lock over a real PIN service on a throw-away store, with a clock the test moves.
class IdleFixture {
public:
    // With pinSet false no PIN exists, and the cases expect the lock to do nothing at all.
    explicit IdleFixture(bool pinSet) {
        if (pinSet) {
            // The PIN is hashed on a worker thread.
            const QFuture<bool> stored = service.setPin(QStringLiteral("2468"));
            (void)QTest::qWaitFor([&] { return stored.isFinished(); });
            // setPin leaves the service locked or not in a state the test does not rely on, so it
            // is explicitly unlocked and every case starts from an open session.
            service.unlock();
        }
    }

    // Members are built in declaration order: folder before the preferences file inside it,
    // preferences before the service reading them, service before the lock watching it.
    QTemporaryDir folder;
    PreferenceStore preferences{folder.filePath(QStringLiteral("preferences.json"))};
    BiometricService service{preferences, secureRandomBytes, cheapCost};
    qint64 now = start;
    // The lambda reads now on each call, so assigning fixture.now moves the lock's time without
    // any real waiting.
    IdleLock lock{[this] { return now; }, service};
};
} // namespace

class IdleLockTest : public QObject {
    Q_OBJECT

private slots:
    // "activity" is when input last arrived (ms after the start, -1: none), "checked" when the
    // timer looked.
    void locksAfterTheIdleMinutes_data() {
        QTest::addColumn<bool>("pinSet");
        QTest::addColumn<int>("idleMinutes");
        QTest::addColumn<qint64>("activity");
        QTest::addColumn<qint64>("checked");
        QTest::addColumn<bool>("locked");

        // Without input the idle time counts from construction at start. Exactly 5 minutes locks
        // and 1 ms less does not, so the limit is inclusive.
        QTest::newRow("default five minutes reached") << true << 5 << -1LL << 5 * minute << true;
        QTest::newRow("a moment before five minutes")
            << true << 5 << -1LL << 5 * minute - 1 << false;
        // Input at 3 minutes, checked at 7: only 4 idle minutes, no lock. Checked at 8 the next
        // row reaches 5 and locks.
        QTest::newRow("input restarts the idle time")
            << true << 5 << 3 * minute << 7 * minute << false;
        QTest::newRow("idle again after the input")
            << true << 5 << 3 * minute << 8 * minute << true;
        QTest::newRow("one minute") << true << 1 << -1LL << minute << true;
        QTest::newRow("an hour, not yet") << true << 60 << -1LL << 59 * minute << false;
        QTest::newRow("an hour") << true << 60 << -1LL << 60 * minute << true;
        // Zero minutes means the lock never engages, even after a whole day.
        QTest::newRow("never") << true << 0 << -1LL << 24 * 60 * minute << false;
        QTest::newRow("no PIN, nothing to lock") << false << 5 << -1LL << 60 * minute << false;
    }

    void locksAfterTheIdleMinutes() {
        QFETCH(bool, pinSet);
        QFETCH(int, idleMinutes);
        QFETCH(qint64, activity);
        QFETCH(qint64, checked);
        QFETCH(bool, locked);
        IdleFixture fixture(pinSet);
        fixture.lock.setIdleMinutes(idleMinutes);
        QSignalSpy engaged(&fixture.lock, &IdleLock::lockEngaged);

        // A negative activity marks a row with no input at all.
        if (activity >= 0) {
            fixture.now = start + activity;
            fixture.lock.noteActivity();
        }
        fixture.now = start + checked;
        fixture.lock.check();

        QCOMPARE(fixture.service.isLocked(), locked);
        QCOMPARE(engaged.size(), locked ? 1 : 0);
    }

    // What counts as input: the events the application filter sees.
    void inputEventsRestartTheIdleTime_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("restarts");

        QTest::newRow("key press") << int(QEvent::KeyPress) << true;
        QTest::newRow("mouse press") << int(QEvent::MouseButtonPress) << true;
        QTest::newRow("mouse move") << int(QEvent::MouseMove) << true;
        QTest::newRow("wheel") << int(QEvent::Wheel) << true;
        QTest::newRow("a repaint is no input") << int(QEvent::UpdateRequest) << false;
        QTest::newRow("a timer is no input") << int(QEvent::Timer) << false;
    }

    void inputEventsRestartTheIdleTime() {
        QFETCH(int, type);
        QFETCH(bool, restarts);
        IdleFixture fixture(true);
        QObject target;
        // Sending events to a plain QObject runs them through the installed filter, the same path
        // the application-wide filter uses.
        target.installEventFilter(&fixture.lock);

        // Event at 4 minutes, check at 5: if the event counts, only 1 minute has passed; if not, 5
        // minutes since start and the session locks.
        fixture.now = start + 4 * minute;
        QEvent event(static_cast<QEvent::Type>(type));
        QCoreApplication::sendEvent(&target, &event);
        fixture.now = start + 5 * minute;
        fixture.lock.check();

        QCOMPARE(fixture.service.isLocked(), !restarts);
    }

    // The session locking or the system going to sleep.
    void locksAtOnceWhenAsked_data() {
        QTest::addColumn<bool>("pinSet");
        QTest::addColumn<bool>("alreadyLocked");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("engaged");

        QTest::newRow("unlocked with a PIN") << true << false << true << 1;
        // The lock screen is already up; nothing new to show.
        QTest::newRow("already locked") << true << true << true << 0;
        QTest::newRow("no PIN") << false << false << false << 0;
    }

    void locksAtOnceWhenAsked() {
        QFETCH(bool, pinSet);
        QFETCH(bool, alreadyLocked);
        QFETCH(bool, locked);
        QFETCH(int, engaged);
        IdleFixture fixture(pinSet);
        // Locked directly on the service, bypassing IdleLock, so the spy starts from an
        // already-shown lock screen.
        if (alreadyLocked)
            fixture.service.lock();
        QSignalSpy spy(&fixture.lock, &IdleLock::lockEngaged);

        fixture.lock.lockNow();

        QCOMPARE(fixture.service.isLocked(), locked);
        QCOMPARE(spy.size(), engaged);
    }

    // Minutes on the lock screen do not count: unlocked again, the user has the whole time.
    void idleTimeStartsAgainAfterALock() {
        // Locked at 2 minutes and unlocked at the same fake moment. At 6 minutes only 4 have
        // passed since then, so there is no lock; at 7 the full 5 have passed and it locks.
        IdleFixture fixture(true);
        fixture.now = start + 2 * minute;
        fixture.lock.lockNow();
        fixture.service.unlock();
        fixture.now = start + 6 * minute;
        fixture.lock.check();
        QVERIFY(!fixture.service.isLocked());
        fixture.now = start + 7 * minute;
        fixture.lock.check();
        QVERIFY(fixture.service.isLocked());
    }
};

QTEST_GUILESS_MAIN(IdleLockTest)
#include "idle_lock_test.moc"
