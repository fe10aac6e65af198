#pragma once

#include "domain/otp_account.h"

#include <QString>

class AuthCode;

// Single-account links, "otpauth://totp/Issuer:account?secret=…&issuer=…", as QR codes carry
// them. Only time-based accounts are read; their parameters must be ones this program can use.
class OtpAuthUri {
public:
    // Throws OtpLinkError with a message for the user. The label is "account" or
    // "Issuer:account" (the colon literal or "%3A", spaces before the account dropped; a further
    // colon belongs to the account); the issuer parameter wins over the label's. The secret comes
    // back in its canonical Base32 form. Parameters other than the ones read are ignored.
    [[nodiscard]] static OtpAccount parse(const QString& link);

    // The link for an account, with algorithm, digits and period only where they differ from the
    // defaults, so the QR code stays as small as it can. Reading it back gives the same account.
    // Throws FormatError when the secret is not Base32, InvalidArgumentError for an empty name.
    [[nodiscard]] static QString build(const OtpAccount& account);
    // The same for a stored record, its issuer taken from the name ("Issuer (account)").
    [[nodiscard]] static QString build(const AuthCode& code);
};
