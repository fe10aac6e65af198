/*
 * Keeps one clock reading for QML, refreshed by a single-shot timer that is re-armed on each tick,
 * so every wait is worked out afresh from the clock. Bindings depend on now and pass it to
 * secondsLeft(), so every countdown changes on the same tick.
 */
#include "ui/countdown.h"

#include "domain/totp_service.h"
#include "state/app_scope.h"
#include "state/whole_second_tick.h"
#include "ui/application.h"

#include <algorithm>

Countdown::Countdown(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _scope(scope)
    , _now(scope.clock()()) {
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &Countdown::tick);
    _timer.start(msToJustAfterNextSecond(_now));
}

int Countdown::secondsRemaining() const {
    return TOTPService::getSecondsRemaining(_scope.clock()());
}

int Countdown::secondsLeft(int periodSeconds, double nowMs) {
    // A period of zero or less is treated as one second rather than passed on.
    const int period = std::max(periodSeconds, 1);
    return TOTPService::getSecondsRemaining(static_cast<qint64>(nowMs), period);
}

int Countdown::secondsLeftNow(int periodSeconds) const {
    return secondsLeft(periodSeconds, static_cast<double>(_scope.clock()()));
}

void Countdown::tick() {
    // The clock is read before the timer is re-armed and the signal sent, so bindings woken by
    // ticked() see the new time.
    _now = _scope.clock()();
    _timer.start(msToJustAfterNextSecond(_now));
    emit ticked();
}

Countdown* Countdown::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).countdown();
}
