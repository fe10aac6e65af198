#pragma once

#include "services/argon2_cost.h"
#include "services/random_bytes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>

// Seals a sync file's content under the sync password:
//   "TMSLSYNC" | version 0x01 | memory KiB, iterations, parallelism (each 4 bytes, big-endian)
//   | 16-byte salt | AES-256-GCM blob of AesGcmSealer (its header, a fresh nonce, text, tag).
// The key is argon2id of the password over the salt with the cost given. Salt and cost are bound
// by the key itself: any changed byte, a wrong password or a cut-off file fails with
// SyncFileError.
class SyncFileCipher {
public:
    static constexpr int saltSize = 16;
    static constexpr int keySize = 32;
    static constexpr std::uint8_t version = 1;

    explicit SyncFileCipher(RandomBytes random = secureRandomBytes, Argon2Cost cost = {});

    [[nodiscard]] QByteArray seal(const QByteArray& plain, const QString& password);
    [[nodiscard]] QByteArray open(const QByteArray& sealed, const QString& password);

private:
    // Keys of files already read are kept, as a file is read again at every check.
    [[nodiscard]] QByteArray _key(const QString& password, const QByteArray& salt,
                                  const Argon2Cost& cost);

    RandomBytes _random;
    Argon2Cost _cost;
    QByteArray _cachedFor;
    QHash<QByteArray, QByteArray> _keys;
};
