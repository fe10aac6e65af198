#include "state/totp_updater.h"

#include "domain/base32.h"
#include "domain/format_error.h"
#include "domain/totp_service.h"
#include "services/log_categories.h"
#include "state/auth_codes_controller.h"
#include "state/whole_second_tick.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>

TOTPUpdater::TOTPUpdater(AuthCodesController& controller, Clock clock, QObject* parent)
    : QObject(parent)
    , _controller(controller)
    , _clock(std::move(clock)) {
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &TOTPUpdater::_tick);
    connect(&controller, &AuthCodesController::stateChanged, this, [this] {
        if (!_showingCodes)
            _nextDueMs = 0;
    });
    QMetaObject::invokeMethod(this, &TOTPUpdater::_tick, Qt::QueuedConnection);
}

void TOTPUpdater::_tick() {
    _updateCodes();
    _timer.start(msToJustAfterNextSecond(_clock()));
}

// Codes change only at the step boundaries of the accounts' periods, so between them the tick
// costs one comparison, whatever the number of accounts; a new list or a clock set back brings
// the next pass forward. One replacement for the whole pass, and only when a code changed. An
// account whose secret does not decode keeps its old code; the others refresh all the same, and
// the failure is logged once a step, not once a second.
void TOTPUpdater::_updateCodes() {
    const qint64 now = _clock();
    if (now >= _lastPassMs && now < _nextDueMs)
        return;
    _lastPassMs = now;
    _nextDueMs = std::numeric_limits<qint64>::max();
    QList<AuthCode> codes = _controller.state();
    bool changed = false;
    for (AuthCode& account : codes) {
        _nextDueMs =
            std::min(_nextDueMs, TOTPService::validUntilMs(now, account.parameters().period));
        const std::optional<QString> code = _codeOrReport(account, now);
        if (!code || *code == account.currentCode())
            continue;
        account = account.copyWith(
            {.currentCode = *code,
             .validUntil = TOTPService::getValidUntil(now, account.parameters().period)});
        changed = true;
    }
    if (changed) {
        const QScopedValueRollback showing(_showingCodes, true);
        _controller.showRefreshedCodes(std::move(codes));
    }
}

std::optional<QString> TOTPUpdater::_codeOrReport(const AuthCode& account, qint64 nowMs) {
    try {
        return _codeFor(account, nowMs);
    } catch (const AppError& error) {
        if (!_reported.contains(account.id())) {
            _reported.insert(account.id());
            qCDebug(lcCodes).noquote() << "Error updating codes: " + error.text();
        }
        return std::nullopt;
    }
}

// Codes are kept for the current 30-second step; an account with another period finds its own
// step in the key, so a longer one is worked out again at most once a step.
QString TOTPUpdater::_codeFor(const AuthCode& account, qint64 nowMs) {
    const qint64 step = TOTPService::counterAt(nowMs);
    if (step != _cachedCounter) {
        _codeCache.clear();
        _reported.clear();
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
