#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated values as RFC 4180 writes them: fields in double quotes may hold commas, line
// breaks and doubled quotes; lines end in CRLF or LF.
class CsvTable {
public:
    // The rows in order, empty lines left out. Throws FormatError for a quote that is never
    // closed or text after a closing quote.
    [[nodiscard]] static QList<QStringList> parse(const QString& text);
};
