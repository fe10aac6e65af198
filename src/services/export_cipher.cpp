/*
 * Derives keys with scrypt or PBKDF2 and opens AES-256-GCM ciphertext through OpenSSL 3's EVP
 * interfaces. Both derivations check their bounds, pack their inputs into an OSSL_PARAM list and
 * hand it to derive, which fetches the named KDF, runs it once and frees each OpenSSL object
 * through KdfDeleter. openGcm drives its own cipher context in the order OpenSSL needs: cipher,
 * nonce length, key and nonce, data, tag, final check. Every failure comes back as an empty
 * optional rather than an exception.
 */
#include "services/export_cipher.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <array>
#include <memory>
#include <string>

namespace {

constexpr int aesKeySize = 32;
constexpr int gcmTagSize = 16;

// One deleter type with an overload per OpenSSL object lets each unique_ptr free its object with
// the matching free call on every return path.
struct KdfDeleter {
    void operator()(EVP_KDF* kdf) const { EVP_KDF_free(kdf); }
    void operator()(EVP_KDF_CTX* context) const { EVP_KDF_CTX_free(context); }
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// OSSL_PARAM wants non-const buffers even for input.
void* bytesOf(const QByteArray& bytes) {
    return const_cast<char*>(bytes.constData()); // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

// A length of zero or below is refused before OpenSSL is asked; the parameter list must end with
// OSSL_PARAM_construct_end, as both callers' lists do.
std::optional<QByteArray> derive(const char* name, OSSL_PARAM* parameters, int length) {
    if (length <= 0)
        return std::nullopt;
    const std::unique_ptr<EVP_KDF, KdfDeleter> kdf(EVP_KDF_fetch(nullptr, name, nullptr));
    if (!kdf)
        return std::nullopt;
    const std::unique_ptr<EVP_KDF_CTX, KdfDeleter> context(EVP_KDF_CTX_new(kdf.get()));
    if (!context)
        return std::nullopt;
    // Leaving the buffer uninitialised is fine: a successful derive writes all length bytes, and
    // on failure the buffer is dropped.
    QByteArray key(length, Qt::Uninitialized);
    if (EVP_KDF_derive(context.get(), reinterpret_cast<unsigned char*>(key.data()),
                       static_cast<size_t>(length), parameters) != 1) {
        return std::nullopt;
    }
    return key;
}

} // namespace

// The caps keep every product small: at N = 2^20, r = 32, p = 16 the largest product is 2^29, far
// inside 64 bits. The products are checked as well as the factors, so N = 2^20 with r = 4 gives
// N·r = 2^22 and is refused, although each factor alone passes.
std::optional<QByteArray> ExportCipher::scrypt(const QByteArray& password, const QByteArray& salt,
                                               quint64 n, quint32 r, quint32 p, int length) {
    // N must be a power of two above 1.
    if (n < 2 || n > maxScryptN || (n & (n - 1)) != 0 || r == 0 || r > maxScryptR || p == 0 ||
        p > maxScryptP || n * r > maxScryptNr || n * r * p > maxScryptNrp) {
        return std::nullopt;
    }
    // The OSSL_PARAM entries hold pointers to these fixed-width copies, so they must stay alive
    // until derive returns.
    uint64_t costN = n;
    uint32_t blockR = r;
    uint32_t parallelP = p;
    // 128·N·r bytes at most, with room to spare.
    uint64_t maxMemory = quint64{256} * maxScryptNr;
    std::array<OSSL_PARAM, 7> parameters{
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, bytesOf(password),
                                          static_cast<size_t>(password.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, bytesOf(salt),
                                          static_cast<size_t>(salt.size())),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_N, &costN),
        OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_R, &blockR),
        OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_P, &parallelP),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_MAXMEM, &maxMemory),
        OSSL_PARAM_construct_end()};
    return derive("SCRYPT", parameters.data(), length);
}

std::optional<QByteArray> ExportCipher::pbkdf2(const QByteArray& password, const QByteArray& salt,
                                               qint64 iterations, Digest digest, int length) {
    if (iterations < 1 || iterations > maxPbkdf2Iterations)
        return std::nullopt;
    // rounds and digestName are pointed at by the parameters and must outlive derive. Digest::sha1
    // maps to "SHA1" and every other value to "SHA256"; the size 0 lets OpenSSL take the string's
    // length from its terminator.
    auto rounds = static_cast<uint64_t>(iterations);
    std::string digestName = digest == Digest::sha1 ? "SHA1" : "SHA256";
    std::array<OSSL_PARAM, 5> parameters{
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, bytesOf(password),
                                          static_cast<size_t>(password.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, bytesOf(salt),
                                          static_cast<size_t>(salt.size())),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_ITER, &rounds),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digestName.data(), 0),
        OSSL_PARAM_construct_end()};
    return derive("PBKDF2", parameters.data(), length);
}

std::optional<QByteArray> ExportCipher::openGcm(const QByteArray& key, const QByteArray& nonce,
                                                const QByteArray& ciphertext,
                                                const QByteArray& tag) {
    // Any non-empty nonce length is accepted here; the length is handed to OpenSSL below.
    if (key.size() != aesKeySize || nonce.isEmpty() || tag.size() != gcmTagSize)
        return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, KdfDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* nonceBytes = reinterpret_cast<const unsigned char*>(nonce.constData());
    // The nonce length must be set after the cipher is chosen and before the nonce is supplied,
    // hence the split initialisation. Without it, a nonce other than GCM's default 12 bytes would
    // be read wrongly.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()),
                            nullptr) != 1 ||
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, keyBytes, nonceBytes) != 1) {
        return std::nullopt;
    }
    // GCM decrypts byte for byte, so the plaintext is no longer than the ciphertext and this
    // buffer is large enough. An empty ciphertext skips the update and leaves written at 0, but
    // its tag is still checked.
    QByteArray plain(ciphertext.size(), Qt::Uninitialized);
    int written = 0;
    if (!ciphertext.isEmpty() &&
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                          reinterpret_cast<const unsigned char*>(ciphertext.constData()),
                          static_cast<int>(ciphertext.size())) != 1) {
        return std::nullopt;
    }
    // The tag control takes a non-const pointer, so a copy is passed instead of the caller's
    // array.
    QByteArray tagCopy = tag;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, gcmTagSize, tagCopy.data()) != 1) {
        return std::nullopt;
    }
    int finalLength = 0;
    // For GCM this final step adds no bytes. It compares the computed tag with the one set above
    // and fails on any mismatch.
    if (EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + written,
                            &finalLength) != 1) {
        // Nothing of an unauthenticated plaintext leaves this function.
        plain.fill('\0');
        return std::nullopt;
    }
    // Trims the buffer to the bytes actually produced.
    plain.resize(written + finalLength);
    return plain;
}
