#pragma once

#include "domain/export_format.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

// A file recognised as an export, with what its reader needs so nothing is parsed twice.
struct DetectedExport {
    ExportFormat format = ExportFormat::otpauthList;
    // Whether opening it takes a password.
    bool encrypted = false;
    // The file's bytes, without a UTF-8 byte order mark.
    QByteArray bytes = {};
    // The parsed document for JSON formats; null for the others.
    nlohmann::ordered_json json = {};
};
