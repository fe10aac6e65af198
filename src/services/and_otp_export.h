#pragma once

#include "domain/foreign_export.h"
#include "services/detected_export.h"

#include <QByteArray>
#include <QString>

// andOTP backups: a JSON array of accounts, or that array encrypted as
//   iterations (4 bytes, big-endian) | salt (12) | IV (12) | AES-256-GCM ciphertext | tag (16)
// with the key from PBKDF2-HMAC-SHA1 of the password.
class AndOtpExport {
public:
    static constexpr int saltSize = 12;
    static constexpr int ivSize = 12;
    static constexpr int tagSize = 16;
    static constexpr int headerSize = 4 + saltSize + ivSize;

    // andOTP derives with some 150 000 iterations; far fewer means other binary data, such as a
    // file format whose first bytes are a small length.
    static constexpr qint64 minIterations = 1000;

    // Whether binary content has the encrypted layout, with a plausible iteration count.
    [[nodiscard]] static bool looksEncrypted(const QByteArray& bytes);
    // Throws ForeignImportError.
    [[nodiscard]] static ForeignExport read(const DetectedExport& file, const QString& password);
};
