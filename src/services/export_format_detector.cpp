/*
 * Identifies which format an export's bytes hold from its content, in a fixed order. A UTF-8 byte
 * order mark is stripped. Binary data is accepted only as an encrypted andOtp file. Otpauth link
 * lists and the bitwardenCsv format are told by their opening text, and everything else must parse
 * as JSON whose shape classifyJson matches. Each refusal throws ForeignImportError(unrecognised)
 * through refuse. The result carries the bytes without the mark and, for JSON, the parsed value.
 */
#include "services/export_format_detector.h"

#include "services/and_otp_export.h"
#include "services/export_json.h"
#include "services/foreign_import_error.h"
#include "services/json_text.h"
#include "services/log_categories.h"

#include <QStringDecoder>
#include <string>

namespace {

using Json = nlohmann::ordered_json;
using Kind = ForeignImportError::Kind;

[[noreturn]] void refuse(const QString& message) {
    throw ForeignImportError(Kind::unrecognised, message);
}

// A NUL byte alone marks the bytes as binary. Otherwise a stateless decoder reports whether any
// sequence is invalid UTF-8; the decoded text itself is discarded.
bool isUtf8Text(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

bool has(const Json& object, const char* key) {
    return ExportJson::member(object, key) != nullptr;
}

bool isArrayMember(const Json& object, const char* key) {
    const Json* value = ExportJson::member(object, key);
    return value && value->is_array();
}

// Every element an object with the members an andOTP account always has.
bool looksLikeAndOtpList(const Json& value) {
    // An empty array is refused, so "[]" falls through and, not being an object, is recognised as
    // nothing.
    if (!value.is_array() || value.empty())
        return false;
    for (const Json& element : value) {
        if (!element.is_object() || !has(element, "secret") || !has(element, "type"))
            return false;
    }
    return true;
}

// The first match wins, so order matters. A file with both a "tokens" array and an "entries" array
// plus "version" is taken as freeOtpPlus. Each result holds a copy of the whole parsed value.
std::optional<DetectedExport> classifyJson(const Json& value) {
    const auto found = [&](ExportFormat format, bool encrypted) {
        return DetectedExport{.format = format, .encrypted = encrypted, .json = value};
    };
    if (looksLikeAndOtpList(value))
        return found(ExportFormat::andOtp, false);
    if (!value.is_object())
        return std::nullopt;
    if (has(value, "header") && has(value, "db")) {
        const Json* db = ExportJson::member(value, "db");
        // A string "db" marks the file as encrypted; a "db" of any other type counts as plain.
        return found(ExportFormat::aegis, db->is_string());
    }
    if (isArrayMember(value, "services") && has(value, "schemaVersion")) {
        const std::optional<QString> sealed = ExportJson::text(value, "servicesEncrypted");
        // The file counts as encrypted only when "servicesEncrypted" is a non-empty string. A
        // missing, null or empty member reads as plain.
        return found(ExportFormat::twoFas, sealed && !sealed->isEmpty());
    }
    // A password-protected Bitwarden export is refused by its reader, so no password is asked.
    if (has(value, "items") && (has(value, "encrypted") || has(value, "folders")))
        return found(ExportFormat::bitwardenJson, false);
    if (isArrayMember(value, "tokens"))
        return found(ExportFormat::freeOtpPlus, false);
    if (isArrayMember(value, "entries") && has(value, "version"))
        return found(ExportFormat::proton, false);
    // This is the loosest test, so it comes last: any object with string members "iv" and "data"
    // is taken as a tamselBackup envelope.
    const std::optional<QString> iv = ExportJson::text(value, "iv");
    const std::optional<QString> data = ExportJson::text(value, "data");
    if (iv && data)
        return found(ExportFormat::tamselBackup, true);
    return std::nullopt;
}

// Used for the CSV header test. With no newline, the whole text is the first line.
QByteArray firstLine(const QByteArray& text) {
    const qsizetype end = text.indexOf('\n');
    return (end < 0 ? text : text.left(end)).trimmed();
}

} // namespace

DetectedExport ExportFormatDetector::detect(const QByteArray& original) {
    QByteArray bytes = original;
    // Removes the UTF-8 byte order mark, so its three bytes neither count as non-text nor keep the
    // JSON from starting with a brace.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bytes.trimmed().isEmpty())
        refuse(QStringLiteral("The file is empty"));

    // The encrypted andOtp file is the only binary form accepted. It is returned with its raw
    // bytes and no JSON.
    if (!isUtf8Text(bytes)) {
        if (AndOtpExport::looksEncrypted(bytes))
            return {.format = ExportFormat::andOtp, .encrypted = true, .bytes = bytes};
        refuse(QStringLiteral("The file is not text and not an export Tamsel can read"));
    }

    const QByteArray trimmed = bytes.trimmed();
    // Only the first 32 bytes are lowercased. That is enough for both scheme prefixes and avoids
    // copying a large file for this test.
    const QByteArray lower = trimmed.left(32).toLower();
    if (lower.startsWith("otpauth://") || lower.startsWith("otpauth-migration://"))
        return {.format = ExportFormat::otpauthList, .bytes = bytes};
    // The CSV header line names a login_totp column. The match is case-insensitive and looks at
    // the first line only.
    if (firstLine(trimmed).toLower().contains("login_totp"))
        return {.format = ExportFormat::bitwardenCsv, .bytes = bytes};

    if (!trimmed.startsWith('{') && !trimmed.startsWith('['))
        refuse(QStringLiteral("The file is neither JSON, CSV nor a list of otpauth links"));

    Json value;
    try {
        // The untrimmed bytes are parsed, since JSON ignores surrounding whitespace.
        value = JsonText::parse(QString::fromUtf8(bytes));
    } catch (const AppError& error) {
        // The parser's end-of-input message is singled out to tell the user the file was probably
        // truncated. Any other message goes inside the generic one.
        if (error.message() == u"Unexpected end of input")
            refuse(QStringLiteral("The file's JSON ends early: it may have been cut off"));
        refuse(QStringLiteral("The file is not valid JSON (%1)").arg(error.message()));
    }
    std::optional<DetectedExport> detected = classifyJson(value);
    if (!detected)
        refuse(QStringLiteral("The file is JSON but not an export Tamsel can read"));
    // The bytes are set here because classifyJson sees only the parsed value.
    detected->bytes = bytes;
    // Only the format name is logged, never the content.
    qCDebug(lcImport).noquote() << QStringLiteral("Recognised an export of the format ") +
                                       exportFormatName(detected->format);
    return *detected;
}
