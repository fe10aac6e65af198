#include "countdown.h"

#include "app_context.h"
#include "app_scope.h"
#include "totp_service.h"

int Countdown::secondsRemaining() const {
    return TOTPService::getSecondsRemaining(AppContext::scope().clock()());
}

int Countdown::millisecondsToNextSecond() const {
    return 1000 - static_cast<int>(AppContext::scope().clock()() % 1000);
}
