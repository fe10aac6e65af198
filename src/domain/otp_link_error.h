#pragma once

#include "domain/format_error.h"

// Why an otpauth or otpauth-migration link cannot be taken. The message is for the user: it never
// repeats the secret or the exported data.
class OtpLinkError : public FormatError {
public:
    enum class Reason {
        notALink,
        malformedLink,
        unsupportedKind,
        missingAccountName,
        missingSecret,
        invalidSecret,
        unknownAlgorithm,
        invalidDigits,
        invalidPeriod,
        damagedData,
        mixedBatches,
    };

    OtpLinkError(Reason reason, const QString& message)
        : FormatError(message)
        , _reason(reason) {}

    [[nodiscard]] Reason reason() const { return _reason; }

private:
    Reason _reason;
};
