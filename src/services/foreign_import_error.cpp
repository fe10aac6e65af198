/*
 * Builds the two standard errors: a damaged-file message naming the format and the broken part,
 * and the fixed wrong-password message.
 */
#include "services/foreign_import_error.h"

ForeignImportError ForeignImportError::damaged(ExportFormat format, const QString& what) {
    return {Kind::damaged,
            QStringLiteral("This %1 file cannot be read: %2").arg(exportFormatName(format), what)};
}

ForeignImportError ForeignImportError::wrongPassword() {
    return {Kind::wrongPassword, QStringLiteral("Invalid password or corrupted file")};
}
