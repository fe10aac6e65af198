#pragma once

#include "domain/date_time.h"
#include "domain/otp_parameters.h"

#include <QByteArray>
#include <QString>

// Time-based one-time codes (RFC 6238 over RFC 4226): steps from the Unix epoch, an HMAC of the
// step counter, truncated to a number of decimal digits. The overloads without parameters use the
// defaults (HMAC-SHA1, 30-second steps, six digits). Stateless; the current time is passed in as
// Unix milliseconds so callers decide which clock counts.
class TOTPService {
public:
    static constexpr qint64 stepMs = qint64{OtpParameters::defaultPeriod} * 1000;
    static constexpr int digits = OtpParameters::defaultDigits;

    // Throws FormatError("Invalid Base32 characters") when the secret does not decode.
    [[nodiscard]] static QString generateCode(const QString& secret, qint64 nowMs);
    // The same with an account's own parameters; throws InvalidArgumentError for digits outside
    // 6 to 8 or a period below one second.
    [[nodiscard]] static QString generateCode(const QString& secret,
                                              const OtpParameters& parameters, qint64 nowMs);

    // The code for one step counter. Called for every account at each change of step, so it keeps
    // the work on the stack apart from the returned string.
    [[nodiscard]] static QString _generateTOTP(const QByteArray& key, qint64 counter);
    [[nodiscard]] static QString _generateTOTP(const QByteArray& key, qint64 counter,
                                               OtpAlgorithm algorithm, int digitCount);

    // Whole steps since the epoch, floored, also for times before it.
    [[nodiscard]] static qint64 counterAt(qint64 nowMs);
    [[nodiscard]] static qint64 counterAt(qint64 nowMs, int periodSeconds);
    // Unix milliseconds at which the current step ends, i.e. the next one starts.
    [[nodiscard]] static qint64 validUntilMs(qint64 nowMs);
    [[nodiscard]] static qint64 validUntilMs(qint64 nowMs, int periodSeconds);
    // The same instant as a local date and time, as accounts store it.
    [[nodiscard]] static DateTime getValidUntil(qint64 nowMs);
    [[nodiscard]] static DateTime getValidUntil(qint64 nowMs, int periodSeconds);
    // Whole seconds left in the current step: the period right at its start, 1 in its last
    // second.
    [[nodiscard]] static int getSecondsRemaining(qint64 nowMs);
    [[nodiscard]] static int getSecondsRemaining(qint64 nowMs, int periodSeconds);
};
