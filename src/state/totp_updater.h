#pragma once

#include "domain/auth_code.h"
#include "domain/clock.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <optional>

class AuthCodesController;

// Keeps every account's code in step with the clock: one pass right after creation, then one at
// each step boundary (looked for once a second, just after the whole second, when the countdown
// ticks too) and after every new list. A pass in which some
// code changed replaces the list once; new codes are never saved.
class TOTPUpdater : public QObject {
    Q_OBJECT
public:
    TOTPUpdater(AuthCodesController& controller, Clock clock, QObject* parent = nullptr);

    // One refresh pass.
    void _updateCodes();

private:
    void _tick();
    // The account's code at that instant, computed once per step; a secret that does not decode
    // raises its error again on every pass, as a fresh computation would.
    [[nodiscard]] QString _codeFor(const AuthCode& account, qint64 nowMs);
    // The code, or nothing after logging why not (once per account and step).
    [[nodiscard]] std::optional<QString> _codeOrReport(const AuthCode& account, qint64 nowMs);

    struct CachedCode {
        QString code;
        std::optional<QString> error;
    };

    AuthCodesController& _controller;
    Clock _clock;
    QTimer _timer;
    // When the last pass ran and when the first account's step ends after it.
    qint64 _lastPassMs = 0;
    qint64 _nextDueMs = 0;
    // Set while this updater hands its own codes to the controller.
    bool _showingCodes = false;
    qint64 _cachedCounter = -1;
    QHash<QString, CachedCode> _codeCache;
    // Accounts whose failure this step was already logged.
    QSet<QString> _reported;
};
