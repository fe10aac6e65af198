#pragma once

#include "domain/foreign_export.h"
#include "services/detected_export.h"

// Bitwarden's CSV export: a header row naming the columns (folder, name, login_username,
// login_totp, …), then one item per row.
class BitwardenCsvExport {
public:
    // Throws ForeignImportError.
    [[nodiscard]] static ForeignExport read(const DetectedExport& file);
};
