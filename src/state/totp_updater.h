#pragma once

#include "domain/clock.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class AuthCodesController;

// Keeps every account's code in step with the clock: one pass right after creation, then one a
// second. Only accounts whose code changed are written back.
class TOTPUpdater : public QObject {
    Q_OBJECT
public:
    TOTPUpdater(AuthCodesController& controller, Clock clock, QObject* parent = nullptr);

    // One refresh pass.
    void _updateCodes();

private:
    void _startTimer();
    // The code of a secret for a step, computed once per step; nothing for a secret that does
    // not decode (the error is raised again on every pass, as for a fresh computation).
    [[nodiscard]] QString _codeFor(const QString& secret, qint64 counter);

    struct CachedCode {
        QString code;
        std::optional<QString> error;
    };

    AuthCodesController& _controller;
    Clock _clock;
    QTimer _timer;
    qint64 _cachedCounter = -1;
    QHash<QString, CachedCode> _codeCache;
};
