#pragma once

#include "domain/foreign_export.h"
#include "services/detected_export.h"

#include <QString>

// Aegis vault exports. Plain ones hold the database as JSON under "db"; encrypted ones hold it as
// Base64 AES-256-GCM ciphertext under a master key, which each password slot of the header holds
// sealed with a key derived by scrypt.
class AegisExport {
public:
    // Throws ForeignImportError.
    [[nodiscard]] static ForeignExport read(const DetectedExport& file, const QString& password);
};
