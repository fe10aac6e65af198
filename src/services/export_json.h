#pragma once

#include "domain/export_format.h"

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Reading the members of other apps' JSON exports leniently where a value is only missing, and
// with a message naming the format where the structure is broken.
class ExportJson {
public:
    using Json = nlohmann::ordered_json;

    // Throws ForeignImportError(damaged) for text that is not JSON; never quotes it.
    [[nodiscard]] static Json parse(const QByteArray& text, ExportFormat format);

    // The member, or nullptr when the value is not an object or lacks it.
    [[nodiscard]] static const Json* member(const Json& object, const char* key);
    // A string member; nothing when it is missing, null or not a string.
    [[nodiscard]] static std::optional<QString> text(const Json& object, const char* key);
    // The same, empty for nothing.
    [[nodiscard]] static QString textOr(const Json& object, const char* key);
    // An integer member, also written as a string of digits. Nothing when missing or null; a
    // value that is no whole number comes back as -1, which no range accepts.
    [[nodiscard]] static std::optional<qint64> integer(const Json& object, const char* key);
    // The array member; throws ForeignImportError(damaged) naming `what` when it is not one.
    [[nodiscard]] static const Json& array(const Json& object, const char* key, ExportFormat format,
                                           const QString& what);
    // Standard Base64 or hex; throws ForeignImportError(damaged) naming `what` otherwise.
    [[nodiscard]] static QByteArray base64(const QString& text, ExportFormat format,
                                           const QString& what);
    [[nodiscard]] static QByteArray hex(const QString& text, ExportFormat format,
                                        const QString& what);
};
