#pragma once

#include "services/aes_gcm_sealer.h"
#include "services/data_protector.h"
#include "services/random_bytes.h"

// Seals with a key of its own; the real protector differs only in where the key lives.
class BenchProtector : public DataProtector {
public:
    QByteArray protect(const QByteArray& plain) override { return _sealer.seal(plain); }
    QByteArray unprotect(const QByteArray& sealed) override { return _sealer.open(sealed); }

private:
    AesGcmSealer _sealer{secureRandomBytes(AesGcmSealer::keySize)};
};
