/*
 * Sorts a scanned or pasted text into an account link, an export link or a refusal, and gives the
 * line a pick list shows for it. Only OtpLinkError is caught, so any other exception leaves
 * classify.
 */
#include "domain/scanned_code.h"

#include "domain/account_name.h"
#include "domain/otp_auth_uri.h"
#include "domain/otp_link_error.h"

ScannedCode ScannedCode::classify(const QString& text) {
    const QString link = text.trimmed();
    ScannedCode code;
    try {
        // The scheme decides; both parsers name the problem of a text that is neither.
        if (link.startsWith(QLatin1String("otpauth-migration:"), Qt::CaseInsensitive)) {
            code.migration = MigrationPayload::parseLink(link);
            code.kind = Kind::migration;
        } else {
            code.account = OtpAuthUri::parse(link);
            code.kind = Kind::account;
        }
    } catch (const OtpLinkError& error) {
        code.kind = Kind::refused;
        code.problem = error.message();
    }
    return code;
}

QString ScannedCode::label() const {
    switch (kind) {
    case Kind::account:
        return AccountName::compose(account.name, account.issuer);
    case Kind::migration: {
        const qsizetype count = migration.entries.size();
        // One entry gives the singular text; any other count, zero included, gives the plural, as
        // in "Migration: 0 accounts".
        return count == 1 ? QStringLiteral("Migration: 1 account")
                          : QStringLiteral("Migration: %1 accounts").arg(count);
    }
    case Kind::refused:
        break;
    }
    // A refusal shows its problem text, as does any kind the switch does not name.
    return problem;
}
