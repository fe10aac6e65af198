#include "ui/countdown.h"

#include "domain/totp_service.h"
#include "state/app_scope.h"
#include "ui/app_context.h"

int Countdown::secondsRemaining() const {
    return TOTPService::getSecondsRemaining(AppContext::scope().clock()());
}

int Countdown::millisecondsToNextSecond() const {
    return 1000 - static_cast<int>(AppContext::scope().clock()() % 1000);
}
