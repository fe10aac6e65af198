#include "platform/session_lock_watcher.h"

#include "services/log_categories.h"

SessionLockWatcher::SessionLockWatcher(QDBusConnection sessionBus, QDBusConnection systemBus,
                                       QObject* parent)
    : QObject(parent) {
    // Any sender and any path: desktops publish the screen saver under either of two paths, and
    // logind sends Lock from the session's own object. A lock meant for another session of the
    // same user locks this application too, which errs on the safe side.
    const QString anySender;
    const QString anyPath;
    const bool screenSaver = sessionBus.connect(
        anySender, anyPath, QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("ActiveChanged"), this, SLOT(_onScreenSaverActiveChanged(bool)));
    const bool sessionLock =
        systemBus.connect(anySender, anyPath, QStringLiteral("org.freedesktop.login1.Session"),
                          QStringLiteral("Lock"), this, SLOT(_onSessionLock()));
    const bool sleep =
        systemBus.connect(anySender, anyPath, QStringLiteral("org.freedesktop.login1.Manager"),
                          QStringLiteral("PrepareForSleep"), this, SLOT(_onPrepareForSleep(bool)));
    if (!screenSaver || !sessionLock || !sleep)
        qCDebug(lcApp).noquote() << "Session lock and sleep cannot all be followed here";
}

void SessionLockWatcher::_onScreenSaverActiveChanged(bool active) {
    if (active)
        emit sessionLocked();
}

void SessionLockWatcher::_onSessionLock() {
    emit sessionLocked();
}

void SessionLockWatcher::_onPrepareForSleep(bool starting) {
    // Sent again with false on waking, which needs nothing.
    if (starting)
        emit aboutToSleep();
}
