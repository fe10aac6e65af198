/*
 * Each test sets the fixture clock to a chosen millisecond and constructs Countdown over the
 * scope. It then checks now(), the static secondsLeft(period, now) and, for 30 s,
 * secondsRemaining(). A second test moves the clock, calls tick() by hand, then waits for the
 * timer to emit ticked on its own.
 */
#include "app_scope_fixture.h"
#include "ui/countdown.h"

#include <QSignalSpy>
#include <QTest>

// The countdown the bar and the rings read: seconds left of any period at the clock's time, and
// the one tick that moves them all.
class CountdownTest : public QObject {
    Q_OBJECT

private slots:
    void secondsLeftOfEachPeriod_data();
    void secondsLeftOfEachPeriod();
    void tickReadsTheClockAndTellsTheBindings();
};

// secondsLeft is the period minus (whole seconds since the epoch modulo the period); leftover
// milliseconds are dropped. At 59,999 ms that is 59 s, so 90 − 59 = 31. At 1,700,000,000,500 ms,
// 1,700,000,000 mod 30 = 20, which gives 10. A time exactly on a boundary gives the full period,
// never 0.
void CountdownTest::secondsLeftOfEachPeriod_data() {
    QTest::addColumn<qint64>("nowMs");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("expected");

    QTest::newRow("30 s, start of a step") << qint64{0} << 30 << 30;
    QTest::newRow("60 s, start of a step") << qint64{0} << 60 << 60;
    QTest::newRow("90 s, start of a step") << qint64{0} << 90 << 90;
    QTest::newRow("30 s, one second in") << qint64{1'000} << 30 << 29;
    QTest::newRow("60 s, one second in") << qint64{1'000} << 60 << 59;
    QTest::newRow("90 s, one second in") << qint64{1'000} << 90 << 89;
    QTest::newRow("30 s, last second") << qint64{59'999} << 30 << 1;
    QTest::newRow("60 s, last second") << qint64{59'999} << 60 << 1;
    QTest::newRow("90 s, past a 60 s boundary") << qint64{59'999} << 90 << 31;
    QTest::newRow("30 s, today") << qint64{1'700'000'000'500} << 30 << 10;
    QTest::newRow("60 s, today") << qint64{1'700'000'000'500} << 60 << 40;
    QTest::newRow("90 s, today") << qint64{1'700'000'000'500} << 90 << 10;
}

void CountdownTest::secondsLeftOfEachPeriod() {
    QFETCH(qint64, nowMs);
    QFETCH(int, period);
    QFETCH(int, expected);
    AppScopeFixture fixture(nowMs);
    Countdown countdown(fixture.scope());
    // now() is a double and must equal the clock's milliseconds exactly.
    QCOMPARE(countdown.now(), static_cast<double>(nowMs));
    QCOMPARE(Countdown::secondsLeft(period, countdown.now()), expected);
    // secondsRemaining follows the 30 s period only.
    if (period == 30)
        QCOMPARE(countdown.secondsRemaining(), expected);
}

void CountdownTest::tickReadsTheClockAndTellsTheBindings() {
    // 1,700,000,000 s mod 60 = 20; adding 45 s gives 65 mod 60 = 5, so 55 seconds remain.
    AppScopeFixture fixture(1'700'000'000'000);
    Countdown countdown(fixture.scope());
    QSignalSpy ticked(&countdown, &Countdown::ticked);

    fixture.now += 45'000;
    countdown.tick();
    QCOMPARE(ticked.count(), 1);
    QCOMPARE(countdown.now(), static_cast<double>(fixture.now));
    QCOMPARE(Countdown::secondsLeft(60, countdown.now()), 55);

    // Left alone, it ticks by itself within a second.
    fixture.now += 1'000;
    // The spy's wait returns true only on a new emission within 1.5 s, and the now() check
    // afterwards shows that the tick re-read the clock.
    QVERIFY(ticked.wait(1'500));
    QCOMPARE(countdown.now(), static_cast<double>(fixture.now));
}

// No GUI application is needed.
QTEST_GUILESS_MAIN(CountdownTest)
#include "countdown_test.moc"
