#pragma once

#include "domain/foreign_fields.h"
#include "domain/otp_account.h"

#include <QString>

// One account found in another app's export, importable or not. Those this program cannot use
// keep the reason, so the review and the summary can say what was left and why.
struct ForeignEntry {
    enum class Kind { totp, hotp, steam, other };

    // The parameters hold the source's values where the account can be imported.
    OtpAccount account = {};
    Kind kind = Kind::totp;
    // Why the account cannot be imported, for the user; empty when it can. Never quotes the
    // secret.
    QString problem = {};
    // The category the account goes into; empty for the predefined one.
    QString group = {};

    [[nodiscard]] bool importable() const { return problem.isEmpty(); }

    // Checks the fields: the kind, the secret (canonical Base32 afterwards), the algorithm,
    // digits and period. A missing name falls back to the issuer.
    [[nodiscard]] static ForeignEntry fromFields(const ForeignFields& fields);
    // An otpauth:// link, as several apps carry one per account.
    [[nodiscard]] static ForeignEntry fromLink(const QString& link, const QString& group = {});
    // "TOTP", "HOTP", "Steam", "Other".
    [[nodiscard]] static QString kindName(Kind kind);

    friend bool operator==(const ForeignEntry&, const ForeignEntry&) = default;
};
