/*
 * Tests that the session lock watcher turns desktop D-Bus signals into its sessionLocked and
 * aboutToSleep signals. A named connection sends each signal, and the watcher listens for both the
 * screen saver and logind on the session bus. Each row sends one signal, then a sleep marker, and
 * counts what the watcher emitted once the marker is in.
 */
#include "platform/session_lock_watcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QtTest>

// The desktop's signals come from another connection on a test session bus, standing in for the
// screen saver and for logind (the watcher is given the session bus in place of the system bus).
class SessionLockWatcherTest : public QObject {
    Q_OBJECT

private slots:
    // Without a session bus no signal can be sent, so the whole test case skips.
    void initTestCase() {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("needs a session bus (run under dbus-run-session)");
        // A named connection of its own gives the signals a sender other than the watcher's
        // connection.
        _sender =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop"));
        QVERIFY(_sender.isConnected());
    }

    // The name must match the one used in initTestCase to close that same connection.
    void cleanupTestCase() { QDBusConnection::disconnectFromBus(QStringLiteral("desktop")); }

    // locked and sleeping are the expected counts of each watcher signal for the row's one
    // message. Both screen saver paths must lock.
    void followsTheDesktop_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<int>("locked");
        QTest::addColumn<int>("sleeping");

        QTest::newRow("screen saver starts") << "/org/freedesktop/ScreenSaver"
                                             << "org.freedesktop.ScreenSaver"
                                             << "ActiveChanged" << QVariantList{true} << 1 << 0;
        QTest::newRow("screen saver starts, older path")
            << "/ScreenSaver"
            << "org.freedesktop.ScreenSaver"
            << "ActiveChanged" << QVariantList{true} << 1 << 0;
        QTest::newRow("screen saver ends") << "/org/freedesktop/ScreenSaver"
                                           << "org.freedesktop.ScreenSaver"
                                           << "ActiveChanged" << QVariantList{false} << 0 << 0;
        QTest::newRow("logind locks the session") << "/org/freedesktop/login1/session/_32"
                                                  << "org.freedesktop.login1.Session"
                                                  << "Lock" << QVariantList{} << 1 << 0;
        QTest::newRow("logind unlocks the session") << "/org/freedesktop/login1/session/_32"
                                                    << "org.freedesktop.login1.Session"
                                                    << "Unlock" << QVariantList{} << 0 << 0;
        QTest::newRow("system about to sleep") << "/org/freedesktop/login1"
                                               << "org.freedesktop.login1.Manager"
                                               << "PrepareForSleep" << QVariantList{true} << 0 << 1;
        QTest::newRow("system woke up") << "/org/freedesktop/login1"
                                        << "org.freedesktop.login1.Manager"
                                        << "PrepareForSleep" << QVariantList{false} << 0 << 0;
    }

    void followsTheDesktop() {
        QFETCH(QString, path);
        QFETCH(QString, interface);
        QFETCH(QString, member);
        QFETCH(QVariantList, arguments);
        QFETCH(int, locked);
        QFETCH(int, sleeping);
        // The same session bus is passed for both connections, so logind's signals are also looked
        // for there.
        SessionLockWatcher watcher(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
        QSignalSpy lockedSpy(&watcher, &SessionLockWatcher::sessionLocked);
        QSignalSpy sleepingSpy(&watcher, &SessionLockWatcher::aboutToSleep);

        QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
        signal.setArguments(arguments);
        QVERIFY(_sender.send(signal));
        // A marker sent after it arrives after it: once the marker is in, so is the signal.
        QDBusMessage marker = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        marker.setArguments({true});
        QVERIFY(_sender.send(marker));
        // sleeping + 1 also counts the marker's own aboutToSleep. The sleep row therefore waits
        // for 2, one for its signal and one for the marker.
        QTRY_COMPARE(sleepingSpy.size(), sleeping + 1);

        // Checked only after the marker has arrived, so a sessionLocked that came late cannot be
        // missed.
        QCOMPARE(lockedSpy.size(), locked);
    }

private:
    // Not connected until initTestCase replaces it.
    QDBusConnection _sender{QString()};
};

QTEST_GUILESS_MAIN(SessionLockWatcherTest)
#include "session_lock_watcher_test.moc"
