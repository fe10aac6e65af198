#pragma once

#include "services/random_bytes.h"

#include <QByteArray>

// AES-256-GCM with a framing of our own:
//   magic "TS" | version 0x01 | 12-byte random nonce | ciphertext | 16-byte tag.
// The three header bytes are authenticated as associated data, so any changed byte, a wrong key
// or a cut-off blob fails with DataProtectionError instead of yielding altered plain text.
class AesGcmSealer {
public:
    static constexpr int keySize = 32;
    static constexpr int nonceSize = 12;
    static constexpr int tagSize = 16;
    static constexpr int headerSize = 3;
    static constexpr int overhead = headerSize + nonceSize + tagSize;

    // Throws DataProtectionError when the key is not keySize bytes long.
    explicit AesGcmSealer(QByteArray key, RandomBytes random = secureRandomBytes);

    [[nodiscard]] QByteArray seal(const QByteArray& plain) const;
    [[nodiscard]] QByteArray open(const QByteArray& sealed) const;

private:
    QByteArray _key;
    RandomBytes _random;
};
