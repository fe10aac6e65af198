/*
 * Reads members of parsed JSON for the export readers. member finds a key; text, textOr and
 * integer convert its value leniently, giving nothing or -1 for what does not fit. array, base64
 * and hex throw ForeignImportError(damaged) naming the format and the part, and parse turns a JSON
 * syntax failure into the same kind of error.
 */
#include "services/export_json.h"

#include "domain/app_error.h"
#include "services/foreign_import_error.h"
#include "services/json_text.h"

#include <QRegularExpression>
#include <limits>

ExportJson::Json ExportJson::parse(const QByteArray& text, ExportFormat format) {
    try {
        return JsonText::parse(QString::fromUtf8(text));
    } catch (const AppError& error) {
        // The position only: JsonText never quotes the text.
        throw ForeignImportError::damaged(format,
                                          QStringLiteral("its content is not valid JSON (") +
                                              error.message() + QStringLiteral(")"));
    }
}

const ExportJson::Json* ExportJson::member(const Json& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    // The returned pointer points into object and is valid only as long as object is.
    return found == object.end() ? nullptr : &*found;
}

std::optional<QString> ExportJson::text(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

QString ExportJson::textOr(const Json& object, const char* key) {
    return text(object, key).value_or(QString());
}

std::optional<qint64> ExportJson::integer(const Json& object, const char* key) {
    const Json* value = member(object, key);
    // Traced: 30 and "30" give 30; "3x", 2.5, true and an object give -1. An unsigned value above
    // 2^63−1 also gives -1 instead of wrapping to a negative number through get<int64_t>.
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number_integer())
        return value->is_number_unsigned() &&
                       value->get<std::uint64_t>() >
                           static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                   ? -1
                   : value->get<std::int64_t>();
    if (value->is_string()) {
        bool ok = false;
        // toLongLong reads base 10 and sets ok to false on any non-digit, which maps to -1 below.
        const qint64 number = QString::fromStdString(value->get<std::string>()).toLongLong(&ok);
        return ok ? number : -1;
    }
    return -1;
}

const ExportJson::Json& ExportJson::array(const Json& object, const char* key, ExportFormat format,
                                          const QString& what) {
    const Json* value = member(object, key);
    if (!value || !value->is_array())
        throw ForeignImportError::damaged(format, what + QStringLiteral(" is missing"));
    return *value;
}

QByteArray ExportJson::base64(const QString& text, ExportFormat format, const QString& what) {
    // The ends are trimmed first. toLatin1 turns characters outside Latin-1 into '?', which the
    // strict decode then rejects.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw ForeignImportError::damaged(format, what + QStringLiteral(" is not Base64"));
    return decoded.decoded;
}

QByteArray ExportJson::hex(const QString& text, ExportFormat format, const QString& what) {
    // Only pairs of hex digits pass: "0a1f" is accepted, while "0a1" (odd length) and "0x1f" are
    // refused. An empty text matches and yields an empty array. The pattern is static, so it is
    // compiled once.
    static const QRegularExpression hexDigits(QStringLiteral("^([0-9a-fA-F]{2})*$"));
    if (!hexDigits.match(text).hasMatch())
        throw ForeignImportError::damaged(format, what + QStringLiteral(" is not hexadecimal"));
    return QByteArray::fromHex(text.toLatin1());
}
