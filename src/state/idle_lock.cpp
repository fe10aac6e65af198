/*
 * A repeating timer calls check(), which measures the time since the last input against the idle
 * limit; the event filter refreshes that input time, and lockNow() locks the service and signals
 * at most once per lock.
 */
#include "state/idle_lock.h"

#include "services/biometric_service.h"

#include <QEvent>
#include <algorithm>

IdleLock::IdleLock(Clock clock, BiometricService& service, QObject* parent)
    : QObject(parent)
    , _clock(std::move(clock))
    , _service(service)
    , _lastActivity(_clock()) {
    _timer.setInterval(checkIntervalMs);
    connect(&_timer, &QTimer::timeout, this, &IdleLock::check);
    _timer.start();
}

void IdleLock::setIdleMinutes(int minutes) {
    _idleMinutes = std::max(0, minutes);
}

void IdleLock::noteActivity() {
    _lastActivity = _clock();
}

void IdleLock::check() {
    if (_idleMinutes == 0)
        return;
    const qint64 idleMs = _clock() - _lastActivity;
    // The limit is widened to 64 bits before multiplying: with 5 minutes, locking starts once
    // 300000 ms have passed, and at most checkIntervalMs later.
    if (idleMs < qint64{_idleMinutes} * 60 * 1000)
        return;
    lockNow();
}

void IdleLock::lockNow() {
    // Time spent on the lock screen does not count towards the next idle lock.
    _lastActivity = _clock();
    // Without a PIN, or when already locked, nothing happens, so lockEngaged is not emitted twice.
    if (!_service.hasPinSet() || _service.isLocked())
        return;
    _service.lock();
    emit lockEngaged();
}

bool IdleLock::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        noteActivity();
        break;
    default:
        break;
    }
    // The event always goes on to the base filter, so noting input never consumes it.
    return QObject::eventFilter(watched, event);
}
