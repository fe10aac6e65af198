#pragma once

#include "domain/foreign_export.h"
#include "services/detected_export.h"

// Text with one otpauth:// link a line, as several apps export it; export links
// (otpauth-migration://) are read too. A line that is no link is listed as refused, not dropped.
class OtpLinkList {
public:
    [[nodiscard]] static ForeignExport read(const DetectedExport& file);
};
