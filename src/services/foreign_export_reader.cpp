/*
 * Turns another app's export file into a ForeignExport. detect recognises the format. read makes
 * sure an encrypted file came with a password, dispatches to that format's reader through parse,
 * and logs how many accounts came out. The byte overload chains both steps.
 */
#include "services/foreign_export_reader.h"

#include "services/aegis_export.h"
#include "services/and_otp_export.h"
#include "services/bitwarden_csv_export.h"
#include "services/bitwarden_json_export.h"
#include "services/export_format_detector.h"
#include "services/foreign_import_error.h"
#include "services/free_otp_plus_export.h"
#include "services/log_categories.h"
#include "services/otp_link_list.h"
#include "services/proton_export.h"
#include "services/two_fas_export.h"

#include <algorithm>

namespace {

// Each known format maps to its reader, and only the readers for formats that can be encrypted get
// the password. A tamselBackup, and any value not listed, falls out of the switch to the
// unsupported error.
ForeignExport parse(const DetectedExport& file, const QString& password) {
    switch (file.format) {
    case ExportFormat::otpauthList:
        return OtpLinkList::read(file);
    case ExportFormat::aegis:
        return AegisExport::read(file, password);
    case ExportFormat::twoFas:
        return TwoFasExport::read(file, password);
    case ExportFormat::andOtp:
        return AndOtpExport::read(file, password);
    case ExportFormat::bitwardenJson:
        return BitwardenJsonExport::read(file);
    case ExportFormat::bitwardenCsv:
        return BitwardenCsvExport::read(file);
    case ExportFormat::freeOtpPlus:
        return FreeOtpPlusExport::read(file);
    case ExportFormat::proton:
        return ProtonExport::read(file);
    case ExportFormat::tamselBackup:
        break;
    }
    throw ForeignImportError(ForeignImportError::Kind::unsupported,
                             QStringLiteral("This is a Tamsel backup: import it with "
                                            "\"Import from Backup\""));
}

} // namespace

DetectedExport ForeignExportReader::detect(const QByteArray& bytes) {
    return ExportFormatDetector::detect(bytes);
}

ForeignExport ForeignExportReader::read(const DetectedExport& file, const QString& password) {
    // tamselBackup is exempt so that it reaches parse and gets the message pointing to the backup
    // import, instead of a password request it could not use here.
    if (file.encrypted && password.isEmpty() && file.format != ExportFormat::tamselBackup) {
        throw ForeignImportError(ForeignImportError::Kind::passwordNeeded,
                                 QStringLiteral("This %1 file is encrypted: enter its password")
                                     .arg(exportFormatName(file.format)));
    }
    ForeignExport result = parse(file, password);
    // The count is only logged. The result is returned whole, importable entries or not.
    const auto importable = std::ranges::count_if(
        result.entries, [](const ForeignEntry& entry) { return entry.importable(); });
    qCDebug(lcImport).noquote() << QStringLiteral("Read %1 accounts from the export, %2 of them "
                                                  "importable")
                                       .arg(result.entries.size())
                                       .arg(importable);
    return result;
}

ForeignExport ForeignExportReader::read(const QByteArray& bytes, const QString& password) {
    return read(detect(bytes), password);
}
