#pragma once

#include "domain/foreign_export.h"
#include "services/detected_export.h"

#include <QByteArray>
#include <QString>

// Reads any export of another app this program knows: recognises the format from the content,
// then opens and parses the file. Changes nothing; the caller decides what to keep.
class ForeignExportReader {
public:
    // Throws ForeignImportError(unrecognised).
    [[nodiscard]] static DetectedExport detect(const QByteArray& bytes);
    // The password counts only for an encrypted file. Key derivation can take seconds: call it
    // off the interface thread. Throws ForeignImportError; a Tamsel backup is refused, as it
    // takes the backup import's way.
    [[nodiscard]] static ForeignExport read(const DetectedExport& file, const QString& password);
    [[nodiscard]] static ForeignExport read(const QByteArray& bytes, const QString& password);
};
