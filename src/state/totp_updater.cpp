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
            const QString code = _codeFor(account, now);
            if (code == account.currentCode())
                continue;
            _controller.updateCode(account.copyWith(
                {.currentCode = code,
                 .validUntil = TOTPService::getValidUntil(_clock(), account.parameters().period)}));
        }
    } catch (const AppError& error) {
        qCDebug(lcCodes).noquote() << "Error updating codes: " + error.text();
    }
}

// Codes are kept for the current 30-second step; an account with another period finds its own
// step in the key, so a longer one is worked out again at most once a step.
QString TOTPUpdater::_codeFor(const AuthCode& account, qint64 nowMs) {
    const qint64 step = TOTPService::counterAt(nowMs);
    if (step != _cachedCounter) {
        _codeCache.clear();
        _cachedCounter = step;
    }
    const OtpParameters& parameters = account.parameters();
    const qint64 counter = TOTPService::counterAt(nowMs, parameters.period);
    const QString key =
        parameters.isDefault()
            ? account.secret()
            : QStringLiteral("%1/%2/%3/%4")
                  .arg(account.secret(), OtpParameters::algorithmName(parameters.algorithm))
                  .arg(parameters.digits)
                  .arg(counter);
    auto cached = _codeCache.constFind(key);
    if (cached == _codeCache.cend()) {
        CachedCode entry;
        try {
            entry.code = TOTPService::_generateTOTP(Base32::decodeSecret(account.secret()), counter,
                                                    parameters.algorithm, parameters.digits);
        } catch (const FormatError& error) {
            entry.error = error.message();
        }
        cached = _codeCache.insert(key, entry);
    }
    if (cached->error)
        throw FormatError(*cached->error);
    return cached->code;
}
