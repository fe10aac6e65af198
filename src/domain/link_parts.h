#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The pieces of a link of the form "scheme://host/path?query#fragment" that account links use,
// percent-decoded as RFC 3986 has it: "%20" is a space and "+" stays a plus sign, in the path and
// in the query alike. Characters outside ASCII may also appear unencoded, as some QR codes carry
// them.
struct LinkParts {
    // Lower case.
    QString scheme;
    // As written, lower case; never decoded, since no account link encodes it.
    QString host;
    // Decoded, without the "/" that starts it; empty when there is none.
    QString path;
    // Decoded values by lower-case name. A name without "=" has an empty value.
    QHash<QString, QString> query;

    // Throws OtpLinkError: notALink when the text has no "scheme://" start, malformedLink for a
    // "%" not followed by two hex digits, bytes that are not UTF-8, or a parameter given twice.
    // Spaces and line breaks around the text are ignored; a fragment is dropped.
    [[nodiscard]] static LinkParts split(const QString& text);

    // The value of a query parameter, absent when the link does not give it.
    [[nodiscard]] std::optional<QString> value(const QString& name) const;

    // UTF-8 with every byte but letters, digits, "-", ".", "_", "~" and "@" as "%XX".
    [[nodiscard]] static QString percentEncode(const QString& text);
};
