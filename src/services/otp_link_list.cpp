/*
 * Reads a text export line by line into a ForeignExport. Blank lines are skipped and plain lines
 * become entries through ForeignEntry::fromLink. Export links are expanded by MigrationPayload
 * into one entry per account. An export link that fails to parse becomes a single refused entry
 * named after its line, and the rest of the file is still read.
 */
#include "services/otp_link_list.h"

#include "domain/migration_payload.h"
#include "domain/otp_link_error.h"

ForeignExport OtpLinkList::read(const DetectedExport& file) {
    ForeignExport result{.format = ExportFormat::otpauthList};
    // Split on line feeds only; trimmed() below removes the carriage return of CRLF text and
    // surrounding spaces.
    const QStringList lines = QString::fromUtf8(file.bytes).split(u'\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString line = lines.at(number).trimmed();
        if (line.isEmpty())
            continue;
        if (!line.startsWith(QLatin1String("otpauth-migration:"), Qt::CaseInsensitive)) {
            ForeignEntry entry = ForeignEntry::fromLink(line);
            if (entry.account.name.isEmpty())
                entry.account.name = QStringLiteral("Line %1").arg(number + 1);
            result.entries.append(entry);
            continue;
        }
        try {
            for (const MigrationEntry& exported : MigrationPayload::parseLink(line).entries) {
                ForeignEntry entry{.account = exported.account, .problem = exported.problem};
                // HOTP accounts are kept in the list but marked with a problem, which replaces any
                // problem the payload gave.
                if (exported.kind == MigrationEntry::Kind::hotp) {
                    entry.kind = ForeignEntry::Kind::hotp;
                    entry.problem =
                        QStringLiteral("Counter-based (HOTP) accounts are not supported");
                }
                result.entries.append(entry);
            }
        } catch (const OtpLinkError& error) {
            result.entries.append({.account = {.name = QStringLiteral("Line %1").arg(number + 1)},
                                   .kind = ForeignEntry::Kind::other,
                                   .problem = error.message()});
        }
    }
    return result;
}
