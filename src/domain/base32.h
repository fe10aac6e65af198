#pragma once

#include <QByteArray>
#include <QString>

// Base32 (RFC 4648, standard alphabet) as account secrets are written: lenient about padding and
// letter case, strict about anything outside the alphabet.
class Base32 {
public:
    // Drops the spaces people type between groups and upper-cases. Other white space is kept on
    // purpose, so that decode() rejects it.
    [[nodiscard]] static QString normalise(const QString& secret);

    // Decodes an already normalised secret. Data ends at the first "="; a final group of 1, 3 or
    // 6 characters carries no byte. Throws FormatError("Invalid Base32 characters").
    [[nodiscard]] static QByteArray decode(const QString& normalised);

    // normalise() then decode(): the one way an account's secret becomes its HMAC key.
    [[nodiscard]] static QByteArray decodeSecret(const QString& secret);

    // Upper case without padding, as secrets are written in otpauth links.
    [[nodiscard]] static QString encode(const QByteArray& key);
};
