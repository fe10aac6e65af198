/*
 * Finds a duplicate secret by comparing canonical forms: trimmed, passed through
 * Base32::normalise, then stripped of trailing "=" padding.
 */
#include "domain/secret_owner.h"

#include "domain/base32.h"

QString SecretOwner::canonical(const QString& secret) {
    QString normalised = Base32::normalise(secret.trimmed());
    while (normalised.endsWith(QLatin1Char('=')))
        normalised.chop(1);
    return normalised;
}

std::optional<AuthCode> SecretOwner::find(const QList<AuthCode>& codes, const QString& secret,
                                          const QString& exceptId) {
    const QString wanted = canonical(secret);
    // A secret whose canonical form is empty finds no owner, even among accounts whose secrets are
    // empty too.
    if (wanted.isEmpty())
        return std::nullopt;
    for (const AuthCode& code : codes) {
        if (code.id() != exceptId && canonical(code.secret()) == wanted)
            return code;
    }
    return std::nullopt;
}
