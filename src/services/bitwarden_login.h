#pragma once

#include "domain/foreign_entry.h"

#include <QString>
#include <optional>

// A password manager login with its TOTP field, as both Bitwarden export forms carry it: an
// otpauth link, "steam://<secret>", or a bare Base32 secret.
class BitwardenLogin {
public:
    // Nothing when the field is empty: such a login is a password only, not an account here.
    [[nodiscard]] static std::optional<ForeignEntry> entry(const QString& itemName,
                                                           const QString& username,
                                                           const QString& totp,
                                                           const QString& folder);
};
