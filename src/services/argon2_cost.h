#pragma once

#include <cstdint>

// The argon2id cost of what this computer hashes (PIN records, sync keys); the defaults are
// OWASP's minimum. What is read back always carries the cost it was made with.
struct Argon2Cost {
    std::uint32_t memoryKiB = 19456;
    std::uint32_t iterations = 2;
    std::uint32_t parallelism = 1;
};
