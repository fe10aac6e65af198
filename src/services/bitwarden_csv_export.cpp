/*
 * Reads a Bitwarden CSV export into a ForeignExport. The table is parsed, the header row is
 * matched to columns by name, and each further row is handed to BitwardenLogin::entry, whose
 * results are kept in row order. Any structural problem throws ForeignImportError::damaged.
 */
#include "services/bitwarden_csv_export.h"

#include "domain/csv_table.h"
#include "domain/format_error.h"
#include "services/bitwarden_login.h"
#include "services/foreign_import_error.h"

namespace {
constexpr ExportFormat format = ExportFormat::bitwardenCsv;
} // namespace

ForeignExport BitwardenCsvExport::read(const DetectedExport& file) {
    QList<QStringList> rows;
    try {
        rows = CsvTable::parse(QString::fromUtf8(file.bytes));
    } catch (const FormatError& error) {
        throw ForeignImportError::damaged(format, error.message());
    }
    if (rows.isEmpty())
        throw ForeignImportError::damaged(format, QStringLiteral("it has no header row"));
    QStringList header;
    // Header names are trimmed and lower-cased, so " Login_TOTP" still matches; only the name and
    // login_totp columns are required.
    for (const QString& column : rows.takeFirst())
        header.append(column.trimmed().toLower());
    const qsizetype totpColumn = header.indexOf(QStringLiteral("login_totp"));
    const qsizetype nameColumn = header.indexOf(QStringLiteral("name"));
    const qsizetype userColumn = header.indexOf(QStringLiteral("login_username"));
    const qsizetype folderColumn = header.indexOf(QStringLiteral("folder"));
    if (totpColumn < 0 || nameColumn < 0)
        throw ForeignImportError::damaged(
            format, QStringLiteral("its header lacks the name or login_totp column"));
    // An absent optional column (index -1) gives an empty string.
    const auto cell = [](const QStringList& row, qsizetype column) {
        return column >= 0 && column < row.size() ? row.at(column) : QString();
    };
    ForeignExport result{.format = format};
    for (const QStringList& row : std::as_const(rows)) {
        // Every row must have exactly as many cells as the header; a single row with 5 cells
        // against 6 columns rejects the whole file.
        if (row.size() != header.size())
            throw ForeignImportError::damaged(
                format, QStringLiteral("a row has %1 columns where the header has %2")
                            .arg(row.size())
                            .arg(header.size()));
        // Rows for which BitwardenLogin::entry returns none are skipped without error.
        if (std::optional<ForeignEntry> entry =
                BitwardenLogin::entry(cell(row, nameColumn), cell(row, userColumn),
                                      cell(row, totpColumn), cell(row, folderColumn))) {
            result.entries.append(*entry);
        }
    }
    return result;
}
