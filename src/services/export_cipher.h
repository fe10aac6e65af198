#pragma once

#include <QByteArray>
#include <optional>

// The key derivations and the cipher other apps' encrypted exports use, all through OpenSSL 3.
// Cost parameters come from the file, so each is bounded: a crafted file must not make the
// derivation run for hours or take all memory.
class ExportCipher {
public:
    static constexpr quint64 maxScryptN = quint64{1} << 20;
    static constexpr quint32 maxScryptR = 32;
    static constexpr quint32 maxScryptP = 16;
    // N·r bounds the memory (128·N·r bytes: 256 MiB), N·r·p the work; Aegis uses 2^15·8·1.
    static constexpr quint64 maxScryptNr = quint64{1} << 21;
    static constexpr quint64 maxScryptNrp = quint64{1} << 22;
    // andOTP uses some 150 000; far more would stall the import for minutes.
    static constexpr int maxPbkdf2Iterations = 2'000'000;

    enum class Digest { sha1, sha256 };

    // Nothing when the parameters are out of bounds or OpenSSL refuses them.
    [[nodiscard]] static std::optional<QByteArray> scrypt(const QByteArray& password,
                                                          const QByteArray& salt, quint64 n,
                                                          quint32 r, quint32 p, int length);
    [[nodiscard]] static std::optional<QByteArray> pbkdf2(const QByteArray& password,
                                                          const QByteArray& salt, qint64 iterations,
                                                          Digest digest, int length);
    // AES-256-GCM without associated data. Nothing when the key is not 32 bytes, the nonce is
    // empty, the tag is not 16 bytes or does not verify: a wrong key and a changed byte look the
    // same.
    [[nodiscard]] static std::optional<QByteArray> openGcm(const QByteArray& key,
                                                           const QByteArray& nonce,
                                                           const QByteArray& ciphertext,
                                                           const QByteArray& tag);
};
