#include "countdown.h"

#include "app_context.h"
#include "app_scope.h"
#include "totp_service.h"

int Countdown::secondsRemaining() const {
    return TOTPService::getSecondsRemaining(AppContext::scope().clock()());
}
