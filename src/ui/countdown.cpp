#include "ui/countdown.h"

#include "domain/totp_service.h"
#include "state/app_scope.h"
#include "ui/application.h"

int Countdown::secondsRemaining() const {
    return TOTPService::getSecondsRemaining(_scope.clock()());
}

int Countdown::millisecondsToNextSecond() const {
    return 1000 - static_cast<int>(_scope.clock()() % 1000);
}

Countdown* Countdown::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).countdown();
}
