#pragma once

#include "domain/otp_parameters.h"

#include <array>
#include <cstddef>
#include <span>

// HMAC (RFC 2104) over digests looked up once per process. OpenSSL 3's one-shot HMAC() looks its
// algorithm up at every call, which costs several times the hashing of a one-time code's
// eight-byte message, and a step change computes one code per account.
class Hmac {
public:
    // Room for the longest digest, SHA-512's.
    static constexpr std::size_t maxSize = 64;
    using Mac = std::array<unsigned char, maxSize>;

    // Writes the MAC of `message` under `key` to the front of `mac` and returns its length.
    // Throws AppError when the digest fails.
    static std::size_t compute(OtpAlgorithm algorithm, std::span<const unsigned char> key,
                               std::span<const unsigned char> message, Mac& mac);
};
