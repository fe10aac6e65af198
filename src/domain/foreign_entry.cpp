/*
 * Turns one account from another app's export into a ForeignEntry holding the account, its group,
 * its kind and a problem text. The account arrives either as separate fields or as an otpauth
 * link. Checks run in a fixed order, and each runs only while the problem is still empty, so the
 * first failure is the one reported. Secrets are stored in canonical Base32.
 */
#include "domain/foreign_entry.h"

#include "domain/base32.h"
#include "domain/format_error.h"
#include "domain/link_parts.h"
#include "domain/otp_auth_uri.h"
#include "domain/otp_link_error.h"

#include <QRegularExpression>

namespace {

// An empty type counts as TOTP. Case and surrounding spaces are ignored, so " HOTP " gives hotp.
ForeignEntry::Kind kindOf(const QString& type) {
    const QString lower = type.trimmed().toLower();
    if (lower.isEmpty() || lower == u"totp")
        return ForeignEntry::Kind::totp;
    if (lower == u"hotp")
        return ForeignEntry::Kind::hotp;
    if (lower == u"steam")
        return ForeignEntry::Kind::steam;
    return ForeignEntry::Kind::other;
}

// Only a kind that looks like a word is repeated to the user; anything else could be any text.
QString kindProblem(ForeignEntry::Kind kind, const QString& type) {
    switch (kind) {
    case ForeignEntry::Kind::hotp:
        return QStringLiteral("Counter-based (HOTP) accounts are not supported");
    case ForeignEntry::Kind::steam:
        return QStringLiteral("Steam accounts are not supported");
    case ForeignEntry::Kind::other:
        break;
    case ForeignEntry::Kind::totp:
        return {};
    }
    // Up to 20 letters, digits, dots, underscores or hyphens. A type like "yubikey" is quoted
    // back, while a longer or spaced type gets the generic sentence.
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z0-9._-]{1,20}$"));
    if (plainWord.match(type.trimmed()).hasMatch())
        return QStringLiteral("Accounts of the kind \"%1\" are not supported").arg(type.trimmed());
    return QStringLiteral("This kind of account is not supported");
}

// The secret in canonical Base32, or the problem with it.
QString checkSecret(const std::optional<QString>& given, QString& canonical) {
    if (!given || given->trimmed().isEmpty())
        return QStringLiteral("The account has no secret");
    QByteArray key;
    try {
        key = Base32::decodeSecret(given->trimmed());
    } catch (const FormatError&) {
        return QStringLiteral("The secret is not valid Base32");
    }
    // A secret that decodes to zero bytes is reported as too short rather than accepted.
    if (key.isEmpty())
        return QStringLiteral("The secret is too short");
    // Re-encoding the decoded key makes differently written inputs of the same key store the same
    // text.
    canonical = Base32::encode(key);
    return {};
}

QString checkParameters(const ForeignFields& fields, OtpParameters& parameters) {
    // Only fields that are present change parameters. Absent ones keep whatever parameters already
    // held.
    if (fields.algorithm && !fields.algorithm->trimmed().isEmpty()) {
        // Sources write "SHA1", "sha256" or "SHA-512".
        QString name = fields.algorithm->trimmed().toUpper();
        name.remove(u'-');
        const std::optional<OtpAlgorithm> algorithm = OtpParameters::algorithmFromName(name);
        if (!algorithm)
            return QStringLiteral("The algorithm must be SHA1, SHA256 or SHA512");
        parameters.algorithm = *algorithm;
    }
    if (fields.digits) {
        if (!OtpParameters::digitsInRange(*fields.digits))
            return QStringLiteral("Codes must have 6, 7 or 8 digits");
        parameters.digits = static_cast<int>(*fields.digits);
    }
    if (fields.period) {
        if (!OtpParameters::periodInRange(*fields.period))
            return QStringLiteral("The period must be from 10 to 120 seconds");
        parameters.period = static_cast<int>(*fields.period);
    }
    return {};
}

} // namespace

ForeignEntry ForeignEntry::fromFields(const ForeignFields& fields) {
    ForeignEntry entry;
    entry.group = fields.group.trimmed();
    entry.account.name = fields.name.trimmed();
    entry.account.issuer = fields.issuer.trimmed();
    // With no name, the issuer moves into the name: an entry with only the issuer "Example" is
    // named Example and has no issuer.
    if (entry.account.name.isEmpty()) {
        entry.account.name = entry.account.issuer;
        entry.account.issuer.clear();
    }
    entry.kind = kindOf(fields.type);
    entry.problem = kindProblem(entry.kind, fields.type);
    // The order of checks is kind, then secret, then parameters, then name, each only while no
    // problem has been found yet.
    if (entry.problem.isEmpty())
        entry.problem = checkSecret(fields.secret, entry.account.secret);
    if (entry.problem.isEmpty())
        entry.problem = checkParameters(fields, entry.account.parameters);
    if (entry.problem.isEmpty() && entry.account.name.isEmpty())
        entry.problem = QStringLiteral("The account has no name");
    if (!entry.importable())
        entry.account.secret.clear();
    return entry;
}

ForeignEntry ForeignEntry::fromLink(const QString& link, const QString& group) {
    ForeignEntry entry;
    entry.group = group.trimmed();
    try {
        // A link that parses fully becomes the account, with no problem set.
        entry.account = OtpAuthUri::parse(link);
        return entry;
    } catch (const OtpLinkError& error) {
        entry.problem = error.message();
    }
    // The refused link still names its account where it can, so the review can show which.
    try {
        const LinkParts parts = LinkParts::split(link);
        entry.kind = kindOf(parts.host);
        // A path written as "Issuer:Name" splits at its first colon. An issuer parameter overrides
        // the issuer taken from the path.
        const qsizetype colon = parts.path.indexOf(u':');
        entry.account.name = (colon < 0 ? parts.path : parts.path.mid(colon + 1)).trimmed();
        entry.account.issuer = colon < 0 ? QString() : parts.path.left(colon).trimmed();
        if (const std::optional<QString> issuer = parts.value(QStringLiteral("issuer")))
            entry.account.issuer = issuer->trimmed();
        // For a totp link the parser's message is kept. For any other kind, the kind's message
        // replaces it.
        if (entry.kind != Kind::totp)
            entry.problem = kindProblem(entry.kind, parts.host);
    } catch (const OtpLinkError&) {
        // When even splitting fails, the kind becomes other and the parser's first message stays
        // as the problem.
        entry.kind = Kind::other;
    }
    return entry;
}

QString ForeignEntry::kindName(Kind kind) {
    // totp falls through to the return after the switch, so values outside the enumerators also
    // read TOTP.
    switch (kind) {
    case Kind::hotp:
        return QStringLiteral("HOTP");
    case Kind::steam:
        return QStringLiteral("Steam");
    case Kind::other:
        return QStringLiteral("Other");
    case Kind::totp:
        break;
    }
    return QStringLiteral("TOTP");
}
