#include "state/totp_updater.h"

#include "domain/base32.h"
#include "domain/format_error.h"
#include "domain/totp_service.h"
#include "services/log_categories.h"
#include "state/auth_codes_controller.h"

TOTPUpdater::TOTPUpdater(AuthCodesController& controller, Clock clock, QObject* parent)
    : QObject(parent)
    , _controller(controller)
    , _clock(std::move(clock)) {
    _timer.setInterval(1000);
    connect(&_timer, &QTimer::timeout, this, &TOTPUpdater::_updateCodes);
    QMetaObject::invokeMethod(this, &TOTPUpdater::_startTimer, Qt::QueuedConnection);
}

void TOTPUpdater::_startTimer() {
    _updateCodes();
    _timer.start();
}

void TOTPUpdater::_updateCodes() {
    const QList<AuthCode> codes = _controller.state();
    try {
        for (const AuthCode& account : codes) {
            const qint64 now = _clock();
            const QString code = _codeFor(account.secret(), TOTPService::counterAt(now));
            if (code == account.currentCode())
                continue;
            _controller.updateCode(account.copyWith(
                {.currentCode = code, .validUntil = TOTPService::getValidUntil(_clock())}));
        }
    } catch (const AppError& error) {
        qCDebug(lcCodes).noquote() << "Error updating codes: " + error.text();
    }
}

QString TOTPUpdater::_codeFor(const QString& secret, qint64 counter) {
    if (counter != _cachedCounter) {
        _codeCache.clear();
        _cachedCounter = counter;
    }
    auto cached = _codeCache.constFind(secret);
    if (cached == _codeCache.cend()) {
        CachedCode entry;
        try {
            entry.code = TOTPService::_generateTOTP(Base32::decodeSecret(secret), counter);
        } catch (const FormatError& error) {
            entry.error = error.message();
        }
        cached = _codeCache.insert(secret, entry);
    }
    if (cached->error)
        throw FormatError(*cached->error);
    return cached->code;
}
