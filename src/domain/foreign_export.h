#pragma once

#include "domain/export_format.h"
#include "domain/foreign_entry.h"

#include <QList>

// What another app's export file held, in the file's order.
struct ForeignExport {
    ExportFormat format = ExportFormat::otpauthList;
    QList<ForeignEntry> entries = {};
};
