#pragma once

#include "domain/clock.h"
#include "state/app_lifecycle_state.h"

#include <QObject>
#include <functional>
#include <optional>

class BiometricService;

// Decides when the application locks: at start while a PIN is set, on coming back after at least
// one whole second minimised or hidden, and when the process ends. Without a PIN it ignores every
// report. It only moves the service's locked flag; lockEngaged tells the gate to show the lock
// screen at once.
class LifecycleLock : public QObject {
    Q_OBJECT
public:
    using SaveWindowSize = std::function<void()>;
    // How long the application must have been away before its return locks it.
    static constexpr qint64 lockAfterMs = 1000;

    // saveWindowSize is started on every move towards the background while a PIN is set.
    LifecycleLock(Clock clock, BiometricService& service, SaveWindowSize saveWindowSize,
                  QObject* parent = nullptr);

    // Locks when a PIN is set, so a protected application opens on the lock screen.
    void start();
    void onLifecycleReport(AppLifecycleState state);

    [[nodiscard]] bool wasInBackground() const { return _wasInBackground; }
    // When the application last went into the background; none once it came back.
    [[nodiscard]] std::optional<qint64> backgroundedAt() const { return _backgroundedAt; }

signals:
    // The application has just been locked and the lock screen must replace what is shown.
    void lockEngaged();

private:
    void _checkLockStatus();
    void _onResumed();

    Clock _clock;
    BiometricService& _service;
    SaveWindowSize _saveWindowSize;
    bool _wasInBackground = false;
    std::optional<qint64> _backgroundedAt;
};
