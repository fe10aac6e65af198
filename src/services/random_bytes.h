#pragma once

#include <QByteArray>
#include <functional>

// A source of random bytes, passed in so tests can make encryption deterministic.
using RandomBytes = std::function<QByteArray(int count)>;

// Bytes from the platform's cryptographically secure generator; throws AppError if it fails.
[[nodiscard]] QByteArray secureRandomBytes(int count);
