/*
 * Computes HMAC by hand over OpenSSL digest objects that are fetched once and cached, so the
 * algorithm is not looked up at every call. compute picks the cached digest and builds the key
 * block. It then runs hashPadded twice with one reused digest context: an inner pass over the
 * message and an outer pass over the inner result. Any OpenSSL failure ends in fail, which throws
 * AppError naming the algorithm.
 */
#include "domain/hmac.h"

#include "domain/app_error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace {

// The longest block, SHA-512's.
constexpr std::size_t maxBlockSize = 128;
// RFC 2104's inner and outer pad bytes, XORed into every byte of the key block.
constexpr unsigned char innerPad = 0x36;
constexpr unsigned char outerPad = 0x5c;

// Fetched on first use and kept for the life of the process; each is safe to share between
// threads.
const EVP_MD* digestOf(OtpAlgorithm algorithm) {
    // Function-local statics are initialised once, thread-safely, on the first call; a failed
    // fetch leaves a null pointer that compute checks for.
    static EVP_MD* const sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    static EVP_MD* const sha512 = EVP_MD_fetch(nullptr, "SHA512", nullptr);
    switch (algorithm) {
    case OtpAlgorithm::sha256:
        return sha256;
    case OtpAlgorithm::sha512:
        return sha512;
    case OtpAlgorithm::sha1:
        break;
    }
    // Any value the switch does not return for, sha1 included, yields SHA-1.
    return sha1;
}

[[noreturn]] void fail(OtpAlgorithm algorithm) {
    throw AppError(QStringLiteral("HMAC-") + OtpParameters::algorithmName(algorithm) +
                   QStringLiteral(" failed"));
}

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Hashes the padded key block followed by `text`.
bool hashPadded(EVP_MD_CTX* context, const EVP_MD* digest, std::span<const unsigned char> block,
                std::span<const unsigned char> text, unsigned char* out, unsigned int* length) {
    return EVP_DigestInit_ex2(context, digest, nullptr) == 1 &&
           EVP_DigestUpdate(context, block.data(), block.size()) == 1 &&
           EVP_DigestUpdate(context, text.data(), text.size()) == 1 &&
           EVP_DigestFinal_ex(context, out, length) == 1;
}

} // namespace

std::size_t Hmac::compute(OtpAlgorithm algorithm, std::span<const unsigned char> key,
                          std::span<const unsigned char> message, Mac& mac) {
    const EVP_MD* const digest = digestOf(algorithm);
    const DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (digest == nullptr || context == nullptr)
        fail(algorithm);
    const auto blockSize = static_cast<std::size_t>(EVP_MD_get_block_size(digest));

    // A key longer than a block is replaced by its digest; a shorter one is padded with zeros.
    std::array<unsigned char, maxBlockSize> block{};
    // Block sizes differ: 64 bytes for SHA-1 and SHA-256, 128 for SHA-512. A 100-byte key is
    // therefore hashed down under SHA-256 but copied as it is under SHA-512.
    if (key.size() > blockSize) {
        if (EVP_Digest(key.data(), key.size(), block.data(), nullptr, digest, nullptr) != 1)
            fail(algorithm);
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    const std::span<const unsigned char> padded(block.data(), blockSize);

    Mac inner{};
    unsigned int innerLength = 0;
    unsigned int length = 0;
    for (unsigned char& byte : block)
        byte ^= innerPad;
    bool done = hashPadded(context.get(), digest, padded, message, inner.data(), &innerLength);
    // XORing with both pads at once removes the inner pad and applies the outer one, so the key
    // need not be copied into the block again.
    for (unsigned char& byte : block)
        byte ^= innerPad ^ outerPad;
    done = done && hashPadded(context.get(), digest, padded, {inner.data(), innerLength},
                              mac.data(), &length);
    // The block still holds key-derived bytes, so it is wiped before any throw or return.
    OPENSSL_cleanse(block.data(), block.size());
    if (!done)
        fail(algorithm);
    return length;
}
