/*
 * Turns a 2FAS export into ForeignExport entries. read takes the service list straight from the
 * JSON, or from openServices for an encrypted export. openServices decodes the three Base64 parts,
 * derives the key with PBKDF2 and opens the AES-GCM text. Group ids are mapped to names once, then
 * entryOf builds one entry per service from its otp fields, with fallbacks for the name and the
 * issuer.
 */
#include "services/two_fas_export.h"

#include "services/export_cipher.h"
#include "services/export_json.h"
#include "services/foreign_import_error.h"

#include <QHash>

namespace {

using Json = nlohmann::ordered_json;
constexpr ExportFormat format = ExportFormat::twoFas;

Json openServices(const Json& root, const QString& password) {
    const QStringList parts = ExportJson::textOr(root, "servicesEncrypted").split(u':');
    // Split on ':'; any part after the third is ignored.
    if (parts.size() < 3)
        throw ForeignImportError::damaged(
            format, QStringLiteral("its encrypted services lack the salt or the IV"));
    const QByteArray sealed = ExportJson::base64(parts[0], format, QStringLiteral("the services"));
    const QByteArray salt = ExportJson::base64(parts[1], format, QStringLiteral("the salt"));
    const QByteArray iv = ExportJson::base64(parts[2], format, QStringLiteral("the IV"));
    // The last 16 bytes are the tag, e.g. a 40-byte value leaves 24 bytes of ciphertext.
    if (sealed.size() < TwoFasExport::tagSize)
        throw ForeignImportError::damaged(format, QStringLiteral("the services are cut short"));
    // A 32-byte key, as AES-256 needs.
    const std::optional<QByteArray> key = ExportCipher::pbkdf2(
        password.toUtf8(), salt, TwoFasExport::iterations, ExportCipher::Digest::sha256, 32);
    if (!key)
        throw ForeignImportError::damaged(format, QStringLiteral("its key cannot be derived"));
    const std::optional<QByteArray> plain =
        ExportCipher::openGcm(*key, iv, sealed.left(sealed.size() - TwoFasExport::tagSize),
                              sealed.right(TwoFasExport::tagSize));
    // A failed tag check cannot tell a wrong password from damaged data; both are reported as a
    // wrong password.
    if (!plain)
        throw ForeignImportError::wrongPassword();
    return ExportJson::parse(*plain, format);
}

ForeignEntry entryOf(const Json& service, const QHash<QString, QString>& groupNames) {
    const Json* otp = ExportJson::member(service, "otp");
    const Json empty = Json::object();
    // A missing or non-object otp reads as an empty object, so each field below takes its absent
    // value instead of failing.
    const Json& fields = otp && otp->is_object() ? *otp : empty;
    QString name = ExportJson::textOr(fields, "account");
    // The account name comes first; the label is used only when that comes back empty.
    if (name.isEmpty())
        name = ExportJson::textOr(fields, "label");
    QString issuer = ExportJson::textOr(fields, "issuer");
    if (issuer.isEmpty())
        issuer = ExportJson::textOr(service, "name");
    // A groupId with no matching group gives an empty group name from QHash::value.
    return ForeignEntry::fromFields(
        {.type = ExportJson::textOr(fields, "tokenType"),
         .name = name,
         .issuer = issuer,
         .secret = ExportJson::text(service, "secret"),
         .algorithm = ExportJson::text(fields, "algorithm"),
         .digits = ExportJson::integer(fields, "digits"),
         .period = ExportJson::integer(fields, "period"),
         .group = groupNames.value(ExportJson::textOr(service, "groupId"))});
}

} // namespace

ForeignExport TwoFasExport::read(const DetectedExport& file, const QString& password) {
    const Json services = file.encrypted ? openServices(file.json, password)
                                         : *ExportJson::member(file.json, "services");
    if (!services.is_array())
        throw ForeignImportError::damaged(format, QStringLiteral("it holds no service list"));
    QHash<QString, QString> groupNames;
    // The groups sit outside servicesEncrypted, so names resolve the same way for both kinds of
    // export. A repeated id keeps the last name inserted.
    if (const Json* groups = ExportJson::member(file.json, "groups");
        groups && groups->is_array()) {
        for (const Json& group : *groups)
            groupNames.insert(ExportJson::textOr(group, "id"), ExportJson::textOr(group, "name"));
    }
    ForeignExport result{.format = format};
    // Entries keep the file's order; one non-object service fails the whole import, with no
    // partial list returned.
    for (const Json& service : services) {
        if (!service.is_object())
            throw ForeignImportError::damaged(format,
                                              QStringLiteral("a service is not a JSON object"));
        result.entries.append(entryOf(service, groupNames));
    }
    return result;
}
