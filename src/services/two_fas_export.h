#pragma once

#include "domain/foreign_export.h"
#include "services/detected_export.h"

#include <QString>

// 2FAS exports (".2fas"): the services as JSON, or sealed in "servicesEncrypted" as
// "ciphertext:salt:iv" in Base64, AES-256-GCM with the tag after the ciphertext and the key from
// PBKDF2-HMAC-SHA256 of the password. The groups stay readable in both.
class TwoFasExport {
public:
    static constexpr int iterations = 10000;
    static constexpr int tagSize = 16;

    // Throws ForeignImportError.
    [[nodiscard]] static ForeignExport read(const DetectedExport& file, const QString& password);
};
