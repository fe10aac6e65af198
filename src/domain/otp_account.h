#pragma once

#include "domain/otp_parameters.h"

#include <QString>

// An account as an otpauth link or an export describes it: what is needed to make an AuthCode,
// apart from what only this program keeps (colour, category, icon, order).
struct OtpAccount {
    QString name = {};
    // Empty when the source names none.
    QString issuer = {};
    // Base32, upper case, without spaces or padding.
    QString secret = {};
    OtpParameters parameters = {};

    friend bool operator==(const OtpAccount&, const OtpAccount&) = default;
};
