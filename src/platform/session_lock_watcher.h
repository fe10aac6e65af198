#pragma once

#include <QDBusConnection>
#include <QObject>

// Tells when the desktop session locks (the screen saver starts, or logind asks the session to
// lock) and when the system is about to sleep, from their D-Bus signals.
class SessionLockWatcher : public QObject {
    Q_OBJECT
public:
    // The screen saver speaks on the session bus, logind on the system bus; tests give one bus
    // for both.
    SessionLockWatcher(QDBusConnection sessionBus, QDBusConnection systemBus,
                       QObject* parent = nullptr);

signals:
    void sessionLocked();
    void aboutToSleep();

private slots:
    void _onScreenSaverActiveChanged(bool active);
    void _onSessionLock();
    void _onPrepareForSleep(bool starting);
};
