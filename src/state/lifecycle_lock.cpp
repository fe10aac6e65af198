#include "state/lifecycle_lock.h"

#include "services/biometric_service.h"

LifecycleLock::LifecycleLock(Clock clock, BiometricService& service, SaveWindowSize saveWindowSize,
                             QObject* parent)
    : QObject(parent)
    , _clock(std::move(clock))
    , _service(service)
    , _saveWindowSize(std::move(saveWindowSize)) {}

void LifecycleLock::start() {
    _checkLockStatus();
}

void LifecycleLock::_checkLockStatus() {
    if (!_service.hasPinSet())
        return;
    _service.lock();
    emit lockEngaged();
}

void LifecycleLock::onLifecycleReport(AppLifecycleState state) {
    if (!_service.hasPinSet())
        return;
    if (state != AppLifecycleState::resumed && _saveWindowSize)
        _saveWindowSize();
    switch (state) {
    case AppLifecycleState::hidden:
    case AppLifecycleState::paused:
        // The later of two reports counts: the time away is measured from the last one.
        _backgroundedAt = _clock();
        _wasInBackground = true;
        break;
    case AppLifecycleState::inactive:
        break;
    case AppLifecycleState::detached:
        // Nothing is shown any more, so nothing has to change on screen.
        _service.lock();
        break;
    case AppLifecycleState::resumed:
        _onResumed();
        break;
    }
}

void LifecycleLock::_onResumed() {
    if (!_wasInBackground || !_backgroundedAt)
        return;
    // Whole seconds only: 999 ms away does not lock, 1000 ms does. A clock that went backwards
    // gives a negative time away, which does not lock either.
    const qint64 awayMs = _clock() - *_backgroundedAt;
    _wasInBackground = false;
    _backgroundedAt.reset();
    if (awayMs < lockAfterMs)
        return;
    _service.lock();
    emit lockEngaged();
}
