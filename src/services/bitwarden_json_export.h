#pragma once

#include "domain/foreign_export.h"
#include "services/detected_export.h"

#include <QString>

// Bitwarden's unencrypted JSON export: folders and items, the logins with a TOTP field becoming
// accounts in the category of their folder. Password-protected exports are refused.
class BitwardenJsonExport {
public:
    // Throws ForeignImportError.
    [[nodiscard]] static ForeignExport read(const DetectedExport& file);
};
