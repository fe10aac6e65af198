/*
 * Writes and reads the password-sealed sync file. seal lays out a 37-byte header and appends the
 * AES-GCM blob made under an argon2id key. The header holds the marker, a version byte, three
 * big-endian cost numbers and a fresh salt. open checks the marker, the version and the cost
 * bounds before it derives any key, then lets AesGcmSealer verify the rest. Both go through _key,
 * which keeps derived keys per salt and cost for one password at a time, so rereading an unchanged
 * file skips the costly derivation.
 */
#include "services/sync_file_cipher.h"

#include "services/aes_gcm_sealer.h"
#include "services/data_protection_error.h"
#include "services/sync_file_error.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <argon2.h>
#include <openssl/crypto.h>

#include <array>
#include <string_view>

namespace {

constexpr std::string_view magic = "TMSLSYNC";
constexpr int magicSize = static_cast<int>(magic.size());
constexpr int costSize = 12;
// 8 + 1 + 12 + 16 = 37 bytes come before the sealed blob; open treats anything shorter as not a
// sync file.
constexpr int headerSize = magicSize + 1 + costSize + SyncFileCipher::saltSize;
// Bounds on the cost a file may ask for, so a planted file cannot stall or exhaust the program.
constexpr std::uint32_t maxMemoryKiB = 1024 * 1024;
constexpr std::uint32_t maxIterations = 16;
constexpr std::uint32_t maxParallelism = 8;
// Once this many keys are cached, the whole cache is dropped rather than trimmed one entry at a
// time.
constexpr qsizetype maxCachedKeys = 64;

// Writes the value as 4 big-endian bytes, e.g. 65536 becomes 00 01 00 00; numberAt reads them back
// and relies on the caller having checked that the offset lies inside the data.
void appendNumber(QByteArray& out, std::uint32_t value) {
    std::array<char, 4> bytes{};
    qToBigEndian(value, bytes.data());
    out.append(bytes.data(), bytes.size());
}

std::uint32_t numberAt(const QByteArray& in, int offset) {
    return qFromBigEndian<std::uint32_t>(in.constData() + offset);
}

// One message covers a wrong password, a changed file and an out-of-range header, so the error
// does not tell which check failed.
[[noreturn]] void refuse() {
    throw SyncFileError(SyncFileError::Kind::Refused,
                        QStringLiteral("The sync password does not open the file, or the file "
                                       "was changed"));
}

} // namespace

SyncFileCipher::SyncFileCipher(RandomBytes random, Argon2Cost cost)
    : _random(std::move(random))
    , _cost(cost) {}

QByteArray SyncFileCipher::seal(const QByteArray& plain, const QString& password) {
    // A new salt on every seal gives each write a new key, and so a new entry in _key's cache.
    const QByteArray salt = _random(saltSize);
    if (salt.size() != saltSize)
        throw AppError(QStringLiteral("Secure random source failed"));
    QByteArray out(magic.data(), magicSize);
    out.append(static_cast<char>(version));
    appendNumber(out, _cost.memoryKiB);
    appendNumber(out, _cost.iterations);
    appendNumber(out, _cost.parallelism);
    out.append(salt);
    return out + AesGcmSealer(_key(password, salt, _cost), _random).seal(plain);
}

QByteArray SyncFileCipher::open(const QByteArray& sealed, const QString& password) {
    if (sealed.size() < headerSize || !sealed.startsWith(QByteArray(magic.data(), magicSize)))
        throw SyncFileError(SyncFileError::Kind::Unknown,
                            QStringLiteral("The file is not a sync file"));
    const auto fileVersion = static_cast<std::uint8_t>(sealed[magicSize]);
    if (fileVersion > version)
        throw SyncFileError(SyncFileError::Kind::Newer,
                            QStringLiteral("The file was written by a newer version"));
    // Only a lower version reaches this check; it is refused like a damaged file rather than read.
    if (fileVersion != version)
        refuse();
    // The cost fields sit at offsets 9, 13 and 17, the salt at 21 and the blob at 37.
    const Argon2Cost cost{numberAt(sealed, magicSize + 1), numberAt(sealed, magicSize + 5),
                          numberAt(sealed, magicSize + 9)};
    // Checked before any derivation. Parallelism is bounded first, so 8 * parallelism cannot
    // overflow. Each lane needs at least 8 KiB, e.g. parallelism 4 needs memoryKiB of 32 or more.
    if (cost.memoryKiB > maxMemoryKiB || cost.iterations > maxIterations ||
        cost.parallelism > maxParallelism || cost.parallelism == 0 || cost.iterations == 0 ||
        cost.memoryKiB < 8 * cost.parallelism)
        refuse();
    const QByteArray salt = sealed.mid(magicSize + 1 + costSize, saltSize);
    try {
        // A wrong key or any changed byte of the blob makes AesGcmSealer throw
        // DataProtectionError, which becomes Refused. An argon2 failure in _key is an AppError and
        // passes through unchanged. refuse never returns, so nothing follows the catch.
        return AesGcmSealer(_key(password, salt, cost)).open(sealed.mid(headerSize));
    } catch (const DataProtectionError&) {
        refuse();
    }
}

QByteArray SyncFileCipher::_key(const QString& password, const QByteArray& salt,
                                const Argon2Cost& cost) {
    // This UTF-8 copy is wiped on the cache-hit path and on the derivation path alike.
    QByteArray secret = password.toUtf8();
    // The cache holds keys of one password only; its digest tells when the password changed.
    const QByteArray passwordDigest = QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
    // A different password digest empties the cache, so a key is never served for a password other
    // than the one it was derived from.
    if (passwordDigest != _cachedFor) {
        _keys.clear();
        _cachedFor = passwordDigest;
    }
    QByteArray costBytes;
    appendNumber(costBytes, cost.memoryKiB);
    appendNumber(costBytes, cost.iterations);
    appendNumber(costBytes, cost.parallelism);
    // 16 salt bytes plus 12 cost bytes, so the same salt read under another cost gets its own
    // entry.
    const QByteArray cacheKey = salt + costBytes;
    if (const auto found = _keys.constFind(cacheKey); found != _keys.cend()) {
        OPENSSL_cleanse(secret.data(), static_cast<size_t>(secret.size()));
        return *found;
    }
    QByteArray key(keySize, '\0');
    const int result = argon2id_hash_raw(cost.iterations, cost.memoryKiB, cost.parallelism,
                                         secret.constData(), static_cast<size_t>(secret.size()),
                                         salt.constData(), static_cast<size_t>(salt.size()),
                                         key.data(), static_cast<size_t>(key.size()));
    OPENSSL_cleanse(secret.data(), static_cast<size_t>(secret.size()));
    if (result != ARGON2_OK)
        throw AppError(QStringLiteral("Cannot derive the sync key: ") +
                       QString::fromLatin1(argon2_error_message(result)));
    // Every write elsewhere brings a new salt: the keys of files long replaced are let go.
    if (_keys.size() >= maxCachedKeys)
        _keys.clear();
    _keys.insert(cacheKey, key);
    return key;
}
