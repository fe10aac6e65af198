#pragma once

#include "domain/date_time.h"

#include <QByteArray>
#include <QString>

// Time-based one-time codes (RFC 6238 over RFC 4226): HMAC-SHA1, 30-second steps from the Unix
// epoch, six digits. The same parameters hold for every account. Stateless; the current time is
// passed in as Unix milliseconds so callers decide which clock counts.
class TOTPService {
public:
    static constexpr qint64 stepMs = 30'000;
    static constexpr int digits = 6;

    // Throws FormatError("Invalid Base32 characters") when the secret does not decode.
    [[nodiscard]] static QString generateCode(const QString& secret, qint64 nowMs);

    // The code for one step counter. Called for every account every second, so it keeps the
    // work on the stack apart from the returned string.
    [[nodiscard]] static QString _generateTOTP(const QByteArray& key, qint64 counter);

    // Whole steps since the epoch, floored, also for times before it.
    [[nodiscard]] static qint64 counterAt(qint64 nowMs);
    // Unix milliseconds at which the current step ends, i.e. the next one starts.
    [[nodiscard]] static qint64 validUntilMs(qint64 nowMs);
    // The same instant as a local date and time, as accounts store it.
    [[nodiscard]] static DateTime getValidUntil(qint64 nowMs);
    // Whole seconds left in the current step: 30 right at its start, 1 in its last second.
    [[nodiscard]] static int getSecondsRemaining(qint64 nowMs);
};
