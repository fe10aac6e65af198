/*
 * Reads CSV text character by character. quoted is set inside a quoted field, afterQuote right
 * after its closing quote, and fieldStarted once the current field has begun. endRow closes a row
 * and resets that state.
 */
#include "domain/csv_table.h"

#include "domain/format_error.h"

QList<QStringList> CsvTable::parse(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool afterQuote = false;
    bool fieldStarted = false;
    const auto endRow = [&] {
        // A line with nothing on it adds no row, but the line "," gives two empty fields.
        if (fieldStarted || !row.isEmpty()) {
            row.append(field);
            rows.append(row);
        }
        row.clear();
        field.clear();
        fieldStarted = false;
        afterQuote = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != u'"') {
                field += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else {
                quoted = false;
                afterQuote = true;
            }
            continue;
        }
        if (c == u',') {
            row.append(field);
            field.clear();
            fieldStarted = true;
            afterQuote = false;
        } else if (c == u'\n') {
            endRow();
        } else if (c == u'\r') {
            // In CRLF the CR is skipped and the LF ends the row. A lone CR ends a row by itself.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                continue;
            endRow();
        } else if (afterQuote) {
            throw FormatError(
                QStringLiteral("Text after a closing quote in line %1").arg(rows.size() + 1));
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        throw FormatError(QStringLiteral("A quoted field is never closed"));
    endRow();
    return rows;
}
