#pragma once

#include "domain/clock.h"

#include <QObject>
#include <QTimer>

class BiometricService;
class QEvent;

// Locks the application, while a PIN is set, after some minutes without input in its windows
// and at once when asked (the desktop session locks, the system goes to sleep). Installed as an
// event filter on the application, it sees every input event.
class IdleLock : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultIdleMinutes = 5;
    // How often the idle time is looked at; a lock comes at most this late.
    static constexpr int checkIntervalMs = 5000;

    IdleLock(Clock clock, BiometricService& service, QObject* parent = nullptr);

    // 0 never locks for lack of input.
    void setIdleMinutes(int minutes);
    [[nodiscard]] int idleMinutes() const { return _idleMinutes; }

    // Input arrived: the idle time starts again.
    void noteActivity();
    // Locks when the idle time has run out; the timer calls it, tests call it after moving their
    // clock.
    void check();
    // Locks now when a PIN is set and the application is unlocked.
    void lockNow();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The application has just been locked and the lock screen must replace what is shown.
    void lockEngaged();

private:
    Clock _clock;
    BiometricService& _service;
    int _idleMinutes = defaultIdleMinutes;
    qint64 _lastActivity = 0;
    QTimer _timer;
};
