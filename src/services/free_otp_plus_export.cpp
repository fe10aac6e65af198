/*
 * Reads the freeOtpPlus format's parsed JSON into a ForeignExport. Each element of "tokens"
 * becomes one entry: secretOf turns its byte-array secret into Base32, and the other fields are
 * read leniently. A missing token list, or a token that is not an object, throws and fails the
 * whole file.
 */
#include "services/free_otp_plus_export.h"

#include "domain/base32.h"
#include "services/export_json.h"
#include "services/foreign_import_error.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr ExportFormat format = ExportFormat::freeOtpPlus;

// The secret's bytes as Base32; an empty text for an array that holds anything but bytes, which
// the entry then reports as invalid, and nothing when there is no secret.
std::optional<QString> secretOf(const Json& token) {
    const Json* bytes = ExportJson::member(token, "secret");
    if (!bytes || bytes->is_null())
        return std::nullopt;
    // "?" lies outside the Base32 alphabet, so it stands for a secret that could not be turned
    // into bytes.
    if (!bytes->is_array())
        return QStringLiteral("?");
    QByteArray key;
    for (const Json& byte : *bytes) {
        if (!byte.is_number_integer())
            return QStringLiteral("?");
        const std::int64_t value = byte.get<std::int64_t>();
        // Signed and unsigned byte values are both accepted and masked to the same byte: -1 and
        // 255 both become 0xFF, while 256 or -129 give "?".
        if (value < -128 || value > 255)
            return QStringLiteral("?");
        key.append(static_cast<char>(value & 0xFF));
    }
    return Base32::encode(key);
}

} // namespace

ForeignExport FreeOtpPlusExport::read(const DetectedExport& file) {
    ForeignExport result{.format = format};
    for (const Json& token :
         ExportJson::array(file.json, "tokens", format, QStringLiteral("its token list"))) {
        if (!token.is_object())
            throw ForeignImportError::damaged(format,
                                              QStringLiteral("a token is not a JSON object"));
        // The "issuerExt" value wins. "issuerInt" is used only when "issuerExt" is missing or
        // empty.
        QString issuer = ExportJson::textOr(token, "issuerExt");
        if (issuer.isEmpty())
            issuer = ExportJson::textOr(token, "issuerInt");
        result.entries.append(
            ForeignEntry::fromFields({.type = ExportJson::textOr(token, "type"),
                                      .name = ExportJson::textOr(token, "label"),
                                      .issuer = issuer,
                                      .secret = secretOf(token),
                                      .algorithm = ExportJson::text(token, "algo"),
                                      .digits = ExportJson::integer(token, "digits"),
                                      .period = ExportJson::integer(token, "period")}));
    }
    return result;
}
