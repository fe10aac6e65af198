#pragma once

#include "domain/migration_payload.h"
#include "domain/otp_account.h"

#include <QString>

// What the text of one QR code, or a pasted text, turns out to hold: one account, a part of an
// export, or nothing this program can take, with the reason for the user.
struct ScannedCode {
    enum class Kind { account, migration, refused };

    Kind kind = Kind::refused;
    // Set for an account.
    OtpAccount account = {};
    // Set for a part of an export.
    MigrationPayload migration = {};
    // Why the text was refused; empty otherwise. Never repeats the text itself.
    QString problem = {};

    // Surrounding white space, as a pasted text often has, is ignored.
    [[nodiscard]] static ScannedCode classify(const QString& text);
    // How a pick list names it: "Name (Issuer)", "Migration: N accounts", or the problem.
    [[nodiscard]] QString label() const;
};
