#pragma once

#include "services/random_bytes.h"

#include <QByteArray>
#include <QString>

// Seals a backup's plaintext under a password into the envelope text stored in backup files,
// {"iv":"<Base64>","data":"<Base64>"}, and opens it again. The envelope is a file format shared
// between installations, so every byte of it is fixed: key = SHA-256(UTF-8 password),
// AES-256-CTR with the IV as the whole 128-bit big-endian counter, PKCS#7-padded plaintext.
class EncryptionService {
public:
    static constexpr int blockSize = 16;

    explicit EncryptionService(RandomBytes random = secureRandomBytes);

    // Never fails on text input; throws AppError only if the random source does.
    [[nodiscard]] QString encrypt(const QString& plaintext, const QString& password) const;

    // Throws an AppError subclass whose text() tells the import what went wrong.
    [[nodiscard]] QString decrypt(const QString& envelope, const QString& password) const;

    // 32-byte AES-256 key: SHA-256 of the password's UTF-8 bytes, no salt.
    [[nodiscard]] static QByteArray _deriveKey(const QString& password);

private:
    RandomBytes _random;
};
