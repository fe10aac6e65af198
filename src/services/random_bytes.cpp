/*
 * Fills `count` bytes from OpenSSL's RAND_bytes and throws AppError on failure; a zero count never
 * calls it.
 */
#include "services/random_bytes.h"

#include "domain/app_error.h"

#include <openssl/rand.h>

QByteArray secureRandomBytes(int count) {
    QByteArray bytes(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1) {
        throw AppError(QStringLiteral("Secure random source failed"));
    }
    return bytes;
}
