/*
 * Seals and opens byte blobs with AES-256-GCM through OpenSSL's EVP interface. seal draws a fresh
 * nonce from the injected random source; newContext sets up the cipher with the key and that
 * nonce; process feeds the three header bytes as associated data and transforms the body; and the
 * tag is fetched at finalisation. open checks the header, splits the blob by the fixed sizes and
 * runs the same steps, with the tag verified at finalisation. Every OpenSSL failure surfaces as
 * DataProtectionError.
 */
#include "services/aes_gcm_sealer.h"

#include "services/data_protection_error.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace {

constexpr char magic0 = 'T';
constexpr char magic1 = 'S';
constexpr char version = 0x01;
// The same bytes are written as the blob's prefix and fed as associated data, so what is stored
// and what is authenticated cannot drift apart.
constexpr std::array<char, AesGcmSealer::headerSize> headerBytes{magic0, magic1, version};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* bytes(QByteArray& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

QByteArray header() {
    return {headerBytes.data(), headerBytes.size()};
}

[[noreturn]] void failCipher() {
    throw DataProtectionError(QStringLiteral("The AES-256-GCM cipher failed"));
}

// The cipher is chosen first and the IV length set, and only then are the key and nonce loaded by
// a second init that passes no cipher; OpenSSL needs the IV length known before the IV is given.
CipherContext newContext(bool encrypt, const QByteArray& key, const QByteArray& nonce) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const int enc = encrypt ? 1 : 0;
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, enc) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, AesGcmSealer::nonceSize,
                            nullptr) != 1 ||
        EVP_CipherInit_ex(context.get(), nullptr, nullptr, bytes(key), bytes(nonce), enc) != 1) {
        failCipher();
    }
    return context;
}

// Feeds the header as associated data, then the body; returns the transformed body.
QByteArray process(EVP_CIPHER_CTX* context, const QByteArray& body) {
    const QByteArray associated = header();
    int length = 0;
    // A null output buffer makes OpenSSL take this update as associated data rather than as body.
    if (EVP_CipherUpdate(context, nullptr, &length, bytes(associated),
                         static_cast<int>(associated.size())) != 1) {
        failCipher();
    }
    // GCM keeps lengths, so the output is exactly as long as the body; an empty body skips the
    // update and gives an empty result.
    QByteArray out(body.size(), '\0');
    if (!body.isEmpty() && EVP_CipherUpdate(context, bytes(out), &length, bytes(body),
                                            static_cast<int>(body.size())) != 1) {
        failCipher();
    }
    return out;
}

} // namespace

AesGcmSealer::AesGcmSealer(QByteArray key, RandomBytes random)
    : _key(std::move(key))
    , _random(std::move(random)) {
    // The length is checked once here, so seal and open never run with a key of the wrong size.
    if (_key.size() != keySize) {
        throw DataProtectionError(QStringLiteral("The protection key must be 32 bytes long"));
    }
}

QByteArray AesGcmSealer::seal(const QByteArray& plain) const {
    // A fresh nonce for every seal: reusing a nonce under the same key breaks GCM.
    const QByteArray nonce = _random(nonceSize);
    if (nonce.size() != nonceSize) {
        throw DataProtectionError(QStringLiteral("The random source gave a nonce of wrong size"));
    }
    const CipherContext context = newContext(true, _key, nonce);
    const QByteArray cipherText = process(context.get(), plain);
    int length = 0;
    std::array<unsigned char, tagSize> nothing{}; // GCM writes no bytes at the end
    QByteArray tag(tagSize, '\0');
    if (EVP_EncryptFinal_ex(context.get(), nothing.data(), &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagSize, bytes(tag)) != 1) {
        failCipher();
    }
    // For a 10-byte plain text this gives 3 + 12 + 10 + 16 = 41 bytes.
    return header() + nonce + cipherText + tag;
}

QByteArray AesGcmSealer::open(const QByteArray& sealed) const {
    // Anything under overhead (31 bytes) cannot hold a header, a nonce and a tag; the magic bytes
    // are checked before the version, so foreign data reports an unknown format.
    if (sealed.size() < overhead || sealed[0] != magic0 || sealed[1] != magic1) {
        throw DataProtectionError(QStringLiteral("The protected data is not in a known format"));
    }
    if (sealed[2] != version) {
        throw DataProtectionError(
            QStringLiteral("The protected data has the unsupported version %1")
                .arg(static_cast<unsigned char>(sealed[2])));
    }
    const QByteArray nonce = sealed.mid(headerSize, nonceSize);
    // For a 41-byte blob the body starts at byte 15 and is 41 - 31 = 10 bytes long; right then
    // takes the last 16 bytes as the tag.
    const QByteArray cipherText = sealed.mid(headerSize + nonceSize, sealed.size() - overhead);
    QByteArray tag = sealed.right(tagSize);
    const CipherContext context = newContext(false, _key, nonce);
    QByteArray plain = process(context.get(), cipherText);
    int length = 0;
    std::array<unsigned char, tagSize> nothing{};
    // The expected tag has to be set before DecryptFinal, which is the step that checks it.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagSize, bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), nothing.data(), &length) != 1) {
        // Never hand out plain text whose tag did not verify.
        plain.fill('\0');
        throw DataProtectionError(QStringLiteral(
            "The protected data could not be opened: the key does not match or the data was "
            "changed"));
    }
    return plain;
}
