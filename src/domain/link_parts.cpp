/*
 * Splits an account link into a lower-case scheme and host, a decoded path and a map of decoded
 * query values. split trims the text and drops the fragment. It then cuts the scheme off at "://",
 * the query at the first "?", and the path at the first "/" after that. percentDecode works over
 * UTF-8 bytes and throws on bad escapes or bytes. value reads the map, and percentEncode serves
 * the opposite direction.
 */
#include "domain/link_parts.h"

#include "domain/otp_link_error.h"

#include <QStringDecoder>
#include <QUrl>

namespace {

[[noreturn]] void rejectEncoding() {
    throw OtpLinkError(OtpLinkError::Reason::malformedLink,
                       QStringLiteral("The link is not properly encoded"));
}

// Returns -1 for anything that is not a hex digit, which percentDecode treats as a bad escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Decodes the escapes over the UTF-8 bytes, so that an escaped multi-byte character and one
// written out come to the same text; the result must be UTF-8 again.
QString percentDecode(QStringView text) {
    const QByteArray bytes = text.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%') {
            decoded.append(bytes[i]);
            continue;
        }
        // Two bytes must follow the "%": in "a%2" of length 3, i is 1 and i + 2 is 3, so it is
        // refused.
        if (i + 2 >= bytes.size())
            rejectEncoding();
        const int high = hexValue(bytes[i + 1]);
        const int low = hexValue(bytes[i + 2]);
        if (high < 0 || low < 0)
            rejectEncoding();
        // For example "%C3" gives 12 * 16 + 3 = 195, one byte of a two-byte UTF-8 character that
        // the decoder below joins with the next byte.
        decoded.append(static_cast<char>(high * 16 + low));
        i += 2;
    }
    QStringDecoder toUtf16(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = toUtf16.decode(decoded);
    if (toUtf16.hasError())
        rejectEncoding();
    return result;
}

} // namespace

LinkParts LinkParts::split(const QString& fullText) {
    QStringView text = QStringView(fullText).trimmed();
    if (const qsizetype fragment = text.indexOf(u'#'); fragment >= 0)
        text = text.left(fragment);

    const qsizetype schemeEnd = text.indexOf(u"://");
    // Zero is refused as well as -1, so "://x", with an empty scheme, is not a link.
    if (schemeEnd <= 0)
        throw OtpLinkError(OtpLinkError::Reason::notALink,
                           QStringLiteral("This is not an account link"));
    LinkParts parts;
    parts.scheme = text.left(schemeEnd).toString().toLower();
    QStringView rest = text.mid(schemeEnd + 3);

    QStringView queryText;
    if (const qsizetype queryStart = rest.indexOf(u'?'); queryStart >= 0) {
        queryText = rest.mid(queryStart + 1);
        rest = rest.left(queryStart);
    }
    const qsizetype pathStart = rest.indexOf(u'/');
    // With no "/" the index is -1 and left() returns the whole rest as the host.
    parts.host = rest.left(pathStart).toString().toLower();
    if (pathStart >= 0)
        parts.path = percentDecode(rest.mid(pathStart + 1));

    for (const QStringView item : queryText.split(u'&')) {
        if (item.isEmpty())
            continue;
        const qsizetype equals = item.indexOf(u'=');
        // Lower-casing after decoding makes "Secret" and "SECRET" the same name, and so a
        // duplicate below.
        const QString name = percentDecode(item.left(equals)).toLower();
        const QString value = equals < 0 ? QString() : percentDecode(item.mid(equals + 1));
        // Which of two values counts differs between readers; taking either could import an
        // account other than the one meant.
        if (parts.query.contains(name))
            throw OtpLinkError(OtpLinkError::Reason::malformedLink,
                               QStringLiteral("The link gives a setting more than once"));
        parts.query.insert(name, value);
    }
    return parts;
}

std::optional<QString> LinkParts::value(const QString& name) const {
    const auto found = query.constFind(name);
    if (found == query.cend())
        return std::nullopt;
    return *found;
}

QString LinkParts::percentEncode(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("@")));
}
