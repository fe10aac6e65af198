#pragma once

#include "domain/foreign_export.h"
#include "services/detected_export.h"

// FreeOTP+'s JSON export: "tokens", each with its secret as an array of signed bytes.
class FreeOtpPlusExport {
public:
    // Throws ForeignImportError.
    [[nodiscard]] static ForeignExport read(const DetectedExport& file);
};
