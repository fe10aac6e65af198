/*
 * Drives a LifecycleLock through scripted sequences of app lifecycle reports while a clock the
 * test controls moves on. Each case checks three results: whether the PIN service ends up locked,
 * how many lockEngaged signals went out, and how many window-size saves were started. LockFixture
 * builds the real store and service and hands the lock a clock lambda that reads its now field, so
 * play only sets now before each report. The data rows pin down the one-second threshold, which
 * report marks the start of an absence, and that nothing happens without a PIN.
 */
#include "services/biometric_service.h"
#include "services/preference_store.h"
#include "state/lifecycle_lock.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// The cheapest cost argon2 allows; the cost plays no part here.
constexpr Argon2Cost cheapCost{8, 1, 1};

// The lock over a real PIN service on a throw-away store, with a clock the test moves and a
// count of the window-size saves it started.
class LockFixture {
public:
    // With pinSet the constructor blocks until the worker-thread hash is finished, so each test
    // starts against a stored PIN; the wait's result is not checked.
    explicit LockFixture(bool pinSet) {
        if (pinSet) {
            // The PIN is hashed on a worker thread.
            const QFuture<bool> stored = service.setPin(QStringLiteral("2468"));
            (void)QTest::qWaitFor([&] { return stored.isFinished(); });
        }
    }

    // Members are initialised in declaration order and each needs the one above: the store's path
    // comes from the temporary folder, the service reads the store, and the lock takes the service
    // plus lambdas over now and saves.
    QTemporaryDir folder;
    PreferenceStore preferences{folder.filePath(QStringLiteral("preferences.json"))};
    BiometricService service{preferences, secureRandomBytes, cheapCost};
    // Start time in ms; play offsets every step from whatever value now holds when it begins.
    qint64 now = 1'700'000'000'000;
    int saves = 0;
    LifecycleLock lock{[this] { return now; }, service, [this] { ++saves; }};
};

// Plays "state@ms state@ms ...": each report at that many ms after the start. "nopin" removes
// the PIN at that moment instead of reporting.
void play(LockFixture& fixture, const QString& script) {
    // Offsets count from the clock at the start of the script, not from the previous step, so in
    // "hidden@0 resumed@1000" the return comes 1000 ms after the hide.
    const qint64 start = fixture.now;
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(QLatin1Char('@'));
        // The clock moves before the step acts, so the report is handled at the step's time.
        fixture.now = start + parts.at(1).toLongLong();
        const QString& name = parts.at(0);
        // nopin waits for removePin to finish, so the next report already finds no PIN.
        if (name == QLatin1String("nopin")) {
            const QFuture<void> removed = fixture.service.removePin();
            QVERIFY(QTest::qWaitFor([&] { return removed.isFinished(); }));
            continue;
        }
        static const QHash<QString, AppLifecycleState> states{
            {QStringLiteral("detached"), AppLifecycleState::detached},
            {QStringLiteral("resumed"), AppLifecycleState::resumed},
            {QStringLiteral("inactive"), AppLifecycleState::inactive},
            {QStringLiteral("hidden"), AppLifecycleState::hidden},
            {QStringLiteral("paused"), AppLifecycleState::paused}};
        // An unknown state name fails with the whole step as the message.
        QVERIFY2(states.contains(name), qPrintable(step));
        fixture.lock.onLifecycleReport(states.value(name));
    }
}
} // namespace

class LifecycleLockTest : public QObject {
    Q_OBJECT

private slots:
    void startLocksOnlyWithAPin_data() {
        QTest::addColumn<bool>("pinSet");

        QTest::newRow("PIN set: opens locked") << true;
        QTest::newRow("no PIN: opens unlocked") << false;
    }

    // Without a PIN, start neither locks nor signals; with one it locks and signals once. Neither
    // case starts a window-size save.
    void startLocksOnlyWithAPin() {
        QFETCH(bool, pinSet);
        LockFixture fixture(pinSet);
        QSignalSpy engaged(&fixture.lock, &LifecycleLock::lockEngaged);

        fixture.lock.start();

        QCOMPARE(fixture.service.isLocked(), pinSet);
        QCOMPARE(engaged.count(), pinSet ? 1 : 0);
        QCOMPARE(fixture.saves, 0);
    }

    // The expected save counts follow one rule across the rows: one per report other than resumed
    // while a PIN is set, so "hidden@0 inactive@5 inactive@1990 resumed@2000" gives 3, and none at
    // all without a PIN.
    void reports_data() {
        QTest::addColumn<bool>("pinSet");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("locked");
        // Gate rebuilds asked for: a lock on resume shows the lock screen at once.
        QTest::addColumn<int>("engaged");
        QTest::addColumn<int>("saves");

        QTest::newRow("hidden 0.9 s, then back: stays unlocked")
            << true << "hidden@0 resumed@900" << false << 0 << 1;
        QTest::newRow("hidden 0.999 s, then back: stays unlocked")
            << true << "hidden@0 resumed@999" << false << 0 << 1;
        // Together with the row above, 999 ms stays unlocked and 1000 ms locks: the absence must
        // last at least a full second.
        QTest::newRow("hidden 1.0 s, then back: locks")
            << true << "hidden@0 resumed@1000" << true << 1 << 1;
        QTest::newRow("paused 1.0 s, then back: locks")
            << true << "paused@0 resumed@1000" << true << 1 << 1;
        QTest::newRow("minimised on X11 (hidden, then inactive) for 2 s: locks")
            << true << "hidden@0 inactive@5 inactive@1990 resumed@2000" << true << 1 << 3;
        // Timed from the last hidden report: 1500 - 600 = 900 ms stays unlocked, while in the next
        // row 1500 - 500 = 1000 ms locks even with an inactive report in between.
        QTest::newRow("two hidden reports: the later one counts, 0.9 s before the return")
            << true << "hidden@0 hidden@600 resumed@1500" << false << 0 << 2;
        QTest::newRow("two hidden reports: the later one counts, 1 s before the return")
            << true << "hidden@0 inactive@300 hidden@500 resumed@1500" << true << 1 << 3;
        QTest::newRow("focus lost only, for a long time: stays unlocked")
            << true << "inactive@0 resumed@60000" << false << 0 << 1;
        QTest::newRow("back without having been away: stays unlocked")
            << true << "resumed@5000" << false << 0 << 0;
        QTest::newRow("a short absence is forgotten once back")
            << true << "hidden@0 resumed@500 inactive@600 resumed@5000" << false << 0 << 2;
        // The return is 2000 ms before the hide on the clock, a negative absence, which must not
        // lock.
        QTest::newRow("a clock set back while away: stays unlocked")
            << true << "hidden@5000 resumed@3000" << false << 0 << 1;
        // Detached locks at once, yet the engaged column is 0: no lockEngaged is emitted.
        QTest::newRow("detached: locks without a rebuild")
            << true << "detached@0" << true << 0 << 1;
        QTest::newRow("no PIN: nothing happens, not even a size save")
            << false << "hidden@0 inactive@10 resumed@5000 paused@6000 detached@7000" << false << 0
            << 0;
        // A 5 s absence would lock with a PIN; with the PIN removed mid-absence the return does
        // nothing, though the hide's save has already counted.
        QTest::newRow("PIN removed while away: the return does nothing")
            << true << "hidden@0 nopin@10 resumed@5000" << false << 0 << 1;
    }

    void reports() {
        QFETCH(bool, pinSet);
        QFETCH(QString, script);
        QFETCH(bool, locked);
        QFETCH(int, engaged);
        QFETCH(int, saves);
        LockFixture fixture(pinSet);
        // The spy exists before play, so every report in the script is counted.
        QSignalSpy engagedSpy(&fixture.lock, &LifecycleLock::lockEngaged);

        play(fixture, script);

        QCOMPARE(fixture.service.isLocked(), locked);
        QCOMPARE(engagedSpy.count(), engaged);
        QCOMPARE(fixture.saves, saves);
    }

    // A lock on return leaves nothing of the absence behind: the next short absence does not
    // lock again on its own, and unlocking is the gate's business.
    void aLockOnReturnStartsAfresh() {
        LockFixture fixture(true);
        play(fixture, QStringLiteral("hidden@0 resumed@1000"));
        QVERIFY(fixture.service.isLocked());
        // The locking return clears the lock's record of the absence, so both accessors read
        // empty.
        QVERIFY(!fixture.lock.wasInBackground());
        QVERIFY(!fixture.lock.backgroundedAt().has_value());

        fixture.service.unlock();
        // This play starts from the clock the first one left, 1000 ms on; an absence of 300 ms
        // must then leave the unlocked service unlocked.
        play(fixture, QStringLiteral("hidden@0 resumed@300"));

        QVERIFY(!fixture.service.isLocked());
    }
};

QTEST_GUILESS_MAIN(LifecycleLockTest)
#include "lifecycle_lock_test.moc"
