#pragma once

#include "domain/foreign_export.h"
#include "services/detected_export.h"

// Proton Authenticator's JSON export: "entries", each with its otpauth link and kind under
// "content".
class ProtonExport {
public:
    // Throws ForeignImportError.
    [[nodiscard]] static ForeignExport read(const DetectedExport& file);
};
