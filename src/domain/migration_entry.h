#pragma once

#include "domain/otp_account.h"

#include <QString>

// One account of an export link, importable or not. Accounts this program cannot use are still
// listed, with the reason, so the user learns what was left out.
struct MigrationEntry {
    enum class Kind { unspecified, hotp, totp, unknown };

    // The secret as Base32. The parameters hold what the export says where this program can
    // represent it, the defaults elsewhere; they matter only for an importable entry.
    OtpAccount account = {};
    Kind kind = Kind::totp;
    // Why the account cannot be imported, for the user; empty when it can.
    QString problem = {};

    [[nodiscard]] bool importable() const { return problem.isEmpty(); }

    friend bool operator==(const MigrationEntry&, const MigrationEntry&) = default;
};
