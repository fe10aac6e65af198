#pragma once

#include "services/detected_export.h"

#include <QByteArray>

// Tells which app wrote a file from its content alone: the name a file was given says nothing
// reliable, and a renamed export must still be read.
class ExportFormatDetector {
public:
    // Throws ForeignImportError(unrecognised) with the reason for the user: an empty file, a
    // binary file, JSON cut off or not JSON at all, or JSON of no known export.
    [[nodiscard]] static DetectedExport detect(const QByteArray& bytes);
};
