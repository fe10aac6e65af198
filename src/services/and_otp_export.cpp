/*
 * Reads andOTP backups into a ForeignExport. looksEncrypted reads the first four bytes as a
 * big-endian iteration count and uses it to judge whether binary content has the encrypted layout.
 * read either decrypts the file (PBKDF2-HMAC-SHA1 key, then AES-256-GCM over the rest) and parses
 * the JSON, or takes the JSON that was already parsed, and turns each account object into a
 * ForeignEntry. Malformed input throws ForeignImportError.
 */
#include "services/and_otp_export.h"

#include "services/export_cipher.h"
#include "services/export_json.h"
#include "services/foreign_import_error.h"

#include <QtEndian>

namespace {

using Json = nlohmann::ordered_json;
constexpr ExportFormat format = ExportFormat::andOtp;

// Needs at least four bytes, which both callers ensure first; for example, the bytes 00 02 49 F0
// give 150 000.
qint64 iterationsOf(const QByteArray& bytes) {
    return qFromBigEndian<quint32>(bytes.constData());
}

Json decrypt(const QByteArray& bytes, const QString& password) {
    // The header (28 bytes) plus the tag (16) make 44 bytes at least; a file of exactly 44 bytes
    // has an empty ciphertext.
    if (bytes.size() < AndOtpExport::headerSize + AndOtpExport::tagSize)
        throw ForeignImportError::damaged(format, QStringLiteral("the file is too short"));
    const QByteArray salt = bytes.mid(4, AndOtpExport::saltSize);
    const QByteArray iv = bytes.mid(4 + AndOtpExport::saltSize, AndOtpExport::ivSize);
    // Everything after the header: the ciphertext followed by the 16-byte tag, which are split
    // below.
    const QByteArray sealed = bytes.mid(AndOtpExport::headerSize);
    const std::optional<QByteArray> key = ExportCipher::pbkdf2(
        password.toUtf8(), salt, iterationsOf(bytes), ExportCipher::Digest::sha1, 32);
    // A derivation that pbkdf2 refuses counts as damaged settings, not as a wrong password.
    if (!key)
        throw ForeignImportError::damaged(format, QStringLiteral("its key settings are invalid"));
    const std::optional<QByteArray> plain =
        ExportCipher::openGcm(*key, iv, sealed.left(sealed.size() - AndOtpExport::tagSize),
                              sealed.right(AndOtpExport::tagSize));
    // A tag that does not verify is reported as a wrong password; altered data fails the same way.
    if (!plain)
        throw ForeignImportError::wrongPassword();
    return ExportJson::parse(*plain, format);
}

ForeignEntry entryOf(const Json& account) {
    // Only the first tag becomes the group; an account without string tags gets an empty group.
    QString group;
    if (const Json* tags = ExportJson::member(account, "tags");
        tags && tags->is_array() && !tags->empty() && tags->front().is_string()) {
        group = QString::fromStdString(tags->front().get<std::string>());
    }
    return ForeignEntry::fromFields({.type = ExportJson::textOr(account, "type"),
                                     .name = ExportJson::textOr(account, "label"),
                                     .issuer = ExportJson::textOr(account, "issuer"),
                                     .secret = ExportJson::text(account, "secret"),
                                     .algorithm = ExportJson::text(account, "algorithm"),
                                     .digits = ExportJson::integer(account, "digits"),
                                     .period = ExportJson::integer(account, "period"),
                                     .group = group});
}

} // namespace

bool AndOtpExport::looksEncrypted(const QByteArray& bytes) {
    if (bytes.size() < headerSize + tagSize)
        return false;
    const qint64 iterations = iterationsOf(bytes);
    // The upper bound keeps a later derivation within what ExportCipher::pbkdf2 is set to allow.
    return iterations >= minIterations && iterations <= ExportCipher::maxPbkdf2Iterations;
}

ForeignExport AndOtpExport::read(const DetectedExport& file, const QString& password) {
    // read does not check the iteration count again; the encrypted flag comes from the detected
    // file.
    const Json list = file.encrypted ? decrypt(file.bytes, password) : file.json;
    if (!list.is_array())
        throw ForeignImportError::damaged(format, QStringLiteral("it holds no account list"));
    ForeignExport result{.format = format};
    for (const Json& account : list) {
        if (!account.is_object())
            throw ForeignImportError::damaged(format,
                                              QStringLiteral("an account is not a JSON object"));
        result.entries.append(entryOf(account));
    }
    return result;
}
