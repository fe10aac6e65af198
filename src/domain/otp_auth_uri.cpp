#include "domain/otp_auth_uri.h"

#include "domain/account_name.h"
#include "domain/auth_code.h"
#include "domain/base32.h"
#include "domain/invalid_argument_error.h"
#include "domain/link_parts.h"
#include "domain/otp_link_error.h"

#include <QRegularExpression>

namespace {

using Reason = OtpLinkError::Reason;

[[noreturn]] void reject(Reason reason, const QString& message) {
    throw OtpLinkError(reason, message);
}

// Only a kind that looks like one is repeated to the user; anything else could be any text.
QString unsupportedKindMessage(const QString& kind) {
    // The host arrives lower-cased from split, so "HOTP" also gets this message.
    if (kind == u"hotp")
        return QStringLiteral("Counter-based (HOTP) accounts are not supported");
    // Up to 20 lower-case letters, digits, dots, underscores or hyphens; longer or other text is
    // not repeated to the user.
    static const QRegularExpression plainWord(QStringLiteral("^[a-z0-9._-]{1,20}$"));
    if (plainWord.match(kind).hasMatch())
        return QStringLiteral("Accounts of the kind \"%1\" are not supported").arg(kind);
    return QStringLiteral("This kind of account is not supported");
}

// Plain decimal digits only: "+8", " 8" or "8.0" are not a number of digits.
std::optional<int> smallNumber(const QString& text) {
    // At most four digits keeps the value under 10000, so the sum cannot overflow; "0008" gives 8.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString canonicalSecret(const std::optional<QString>& given) {
    if (!given || given->trimmed().isEmpty())
        reject(Reason::missingSecret, QStringLiteral("The link has no secret key"));
    QByteArray key;
    try {
        key = Base32::decodeSecret(*given);
    } catch (const FormatError&) {
        reject(Reason::invalidSecret, QStringLiteral("The link's secret key is not valid Base32"));
    }
    if (key.isEmpty())
        reject(Reason::invalidSecret, QStringLiteral("The link's secret key is too short"));
    // Decoding and encoding again gives the form OtpAccount keeps, whatever spelling of the key
    // decodeSecret accepted.
    return Base32::encode(key);
}

OtpParameters parametersOf(const LinkParts& parts) {
    OtpParameters parameters;
    if (const std::optional<QString> name = parts.value(QStringLiteral("algorithm"))) {
        // Upper-casing lets "sha256" match as well as "SHA256".
        const std::optional<OtpAlgorithm> algorithm =
            OtpParameters::algorithmFromName(name->toUpper());
        if (!algorithm)
            reject(Reason::unknownAlgorithm,
                   QStringLiteral("The algorithm must be SHA1, SHA256 or SHA512"));
        parameters.algorithm = *algorithm;
    }
    if (const std::optional<QString> text = parts.value(QStringLiteral("digits"))) {
        const std::optional<int> digits = smallNumber(*text);
        if (!digits || !OtpParameters::digitsInRange(*digits))
            reject(Reason::invalidDigits, QStringLiteral("Codes must have 6, 7 or 8 digits"));
        parameters.digits = *digits;
    }
    if (const std::optional<QString> text = parts.value(QStringLiteral("period"))) {
        const std::optional<int> period = smallNumber(*text);
        if (!period || !OtpParameters::periodInRange(*period))
            reject(Reason::invalidPeriod,
                   QStringLiteral("The period must be from 10 to 120 seconds"));
        parameters.period = *period;
    }
    return parameters;
}

} // namespace

OtpAccount OtpAuthUri::parse(const QString& link) {
    const LinkParts parts = LinkParts::split(link);
    if (parts.scheme != u"otpauth")
        reject(Reason::notALink, QStringLiteral("This is not an otpauth:// account link"));
    if (parts.host != u"totp")
        reject(Reason::unsupportedKind, unsupportedKindMessage(parts.host));

    OtpAccount account;
    // The label splits at its first colon: "Example:alice" gives issuer "Example" and name
    // "alice", while ":a:b" gives an empty issuer and name "a:b".
    const qsizetype colon = parts.path.indexOf(u':');
    account.name = colon < 0 ? parts.path : parts.path.mid(colon + 1);
    // Only leading spaces are stripped from the name; trailing ones stay.
    while (account.name.startsWith(u' '))
        account.name.remove(0, 1);
    if (account.name.isEmpty())
        reject(Reason::missingAccountName, QStringLiteral("The link does not name an account"));
    if (colon >= 0)
        account.issuer = parts.path.left(colon).trimmed();
    if (const std::optional<QString> issuer = parts.value(QStringLiteral("issuer"));
        issuer && !issuer->trimmed().isEmpty()) {
        account.issuer = issuer->trimmed();
    }

    // The secret is checked before the parameters, so a link with both a bad secret and bad digits
    // reports the secret.
    account.secret = canonicalSecret(parts.value(QStringLiteral("secret")));
    account.parameters = parametersOf(parts);
    return account;
}

QString OtpAuthUri::build(const OtpAccount& account) {
    if (account.name.isEmpty())
        throw InvalidArgumentError(QStringLiteral("An account link needs an account name"));
    // A stored secret goes through the same decoding and encoding that parse uses; a FormatError
    // from decodeSecret is not caught here.
    const QString secret = Base32::encode(Base32::decodeSecret(account.secret));
    // Reading splits the label at its first colon. An issuer with a colon of its own travels in
    // the parameter only; an empty prefix then keeps a colon in the name from being taken for the
    // separator.
    const bool issuerInLabel = !account.issuer.isEmpty() && !account.issuer.contains(u':');
    QString label;
    // For issuer "X:Y" and name "n", the label is just "n" and the issuer travels as
    // "&issuer=X%3AY". For name "a:b" with no issuer, the label is ":a%3Ab", which parse reads
    // back as name "a:b".
    if (issuerInLabel)
        label = LinkParts::percentEncode(account.issuer) + QLatin1Char(':');
    else if (account.name.contains(u':'))
        label = QStringLiteral(":");
    label += LinkParts::percentEncode(account.name);

    QString link = QStringLiteral("otpauth://totp/") + label + QStringLiteral("?secret=") + secret;
    if (!account.issuer.isEmpty())
        link += QStringLiteral("&issuer=") + LinkParts::percentEncode(account.issuer);
    const OtpParameters& parameters = account.parameters;
    // Parameters equal to their defaults are left out, and parse fills the defaults in when they
    // are absent.
    if (parameters.algorithm != OtpParameters{}.algorithm)
        link += QStringLiteral("&algorithm=") + OtpParameters::algorithmName(parameters.algorithm);
    if (parameters.digits != OtpParameters::defaultDigits)
        link += QStringLiteral("&digits=") + QString::number(parameters.digits);
    if (parameters.period != OtpParameters::defaultPeriod)
        link += QStringLiteral("&period=") + QString::number(parameters.period);
    return link;
}

QString OtpAuthUri::build(const AuthCode& code) {
    // When the split leaves no account part, the whole stored name becomes the link's name and no
    // issuer is written.
    const AccountName::Parts parts = AccountName::split(code.name());
    // "Issuer ()" has no account part: the whole name stands in for it.
    if (parts.name.trimmed().isEmpty())
        return build(OtpAccount{code.name(), {}, code.secret(), code.parameters()});
    return build(OtpAccount{parts.name, parts.issuer, code.secret(), code.parameters()});
}
