#include "domain/account_name.h"

#include <QRegularExpression>

namespace {
// "." and "$" spelled out: a dot stops at the four line terminators \n, \r, U+2028 and U+2029
// only, and the end is the end of the text, not the place before a final line break.
const QRegularExpression& storedNamePattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([^\n\r\x{2028}\x{2029}]*?)(?: \(([^\n\r\x{2028}\x{2029}]*?)\))?\z)"));
    return pattern;
}
} // namespace

AccountName::Parts AccountName::split(const QString& storedName) {
    const QRegularExpressionMatch match = storedNamePattern().match(storedName);
    if (!match.hasMatch())
        return {storedName, {}};
    if (!match.hasCaptured(2))
        return {match.captured(1), {}};
    return {match.captured(2), match.captured(1)};
}

QString AccountName::compose(const QString& name, const QString& issuer) {
    QString trimmedName = name.trimmed();
    const QString trimmedIssuer = issuer.trimmed();
    if (trimmedIssuer.isEmpty())
        return trimmedName;
    return trimmedIssuer + QStringLiteral(" (") + trimmedName + QLatin1Char(')');
}
