/*
 * Reads an Aegis vault export into a ForeignExport. For an encrypted file, openDatabase first
 * finds the master key by trying the password slots, each holding that key sealed with AES-GCM
 * under a scrypt-derived key, and then opens the Base64 database with it; a plain file's database
 * is taken from "db" as it stands. read then maps group ids to names and turns each entry's outer
 * fields and its "info" fields into a ForeignEntry. Any malformed part throws ForeignImportError
 * through damaged, which names what was wrong.
 */
#include "services/aegis_export.h"

#include "services/export_cipher.h"
#include "services/export_json.h"
#include "services/foreign_import_error.h"

#include <QHash>

namespace {

using Json = nlohmann::ordered_json;
constexpr ExportFormat format = ExportFormat::aegis;
// The slot type a password opens; others need a device's biometrics.
constexpr int passwordSlot = 1;

[[noreturn]] void damaged(const QString& what) {
    throw ForeignImportError::damaged(format, what);
}

// A member for which ExportJson::text gives nothing throws as damaged with "<what> is missing";
// judging the hex text itself is left to ExportJson::hex.
QByteArray hexMember(const Json& object, const char* key, const QString& what) {
    const std::optional<QString> text = ExportJson::text(object, key);
    if (!text)
        damaged(what + QStringLiteral(" is missing"));
    return ExportJson::hex(*text, format, what);
}

// The master key from the first password slot the password opens.
QByteArray masterKey(const Json& keySlots, const QString& password) {
    // Tells the two failures apart: no slot of the password type at all makes the vault
    // unsupported, while password slots that all fail to open mean a wrong password.
    bool anyPasswordSlot = false;
    const QByteArray secret = password.toUtf8();
    for (const Json& slot : keySlots) {
        // A slot without a "type" gives an empty optional, which never equals passwordSlot, so
        // that slot is skipped like any other non-password slot.
        if (ExportJson::integer(slot, "type") != passwordSlot)
            continue;
        anyPasswordSlot = true;
        const Json* params = ExportJson::member(slot, "key_params");
        if (!params || !params->is_object())
            damaged(QStringLiteral("a password slot has no key parameters"));
        const QByteArray salt = hexMember(slot, "salt", QStringLiteral("a slot's salt"));
        const QByteArray sealedKey = hexMember(slot, "key", QStringLiteral("a slot's key"));
        const QByteArray nonce = hexMember(*params, "nonce", QStringLiteral("a slot's nonce"));
        const QByteArray tag = hexMember(*params, "tag", QStringLiteral("a slot's tag"));
        const std::optional<qint64> n = ExportJson::integer(slot, "n");
        const std::optional<qint64> r = ExportJson::integer(slot, "r");
        const std::optional<qint64> p = ExportJson::integer(slot, "p");
        // Negative values are rejected here because the casts to unsigned types below would turn
        // them into huge numbers.
        if (!n || !r || !p || *n < 0 || *r < 0 || *p < 0)
            damaged(QStringLiteral("a password slot has no scrypt settings"));
        const std::optional<QByteArray> slotKey =
            ExportCipher::scrypt(secret, salt, static_cast<quint64>(*n), static_cast<quint32>(*r),
                                 static_cast<quint32>(*p), 32);
        // A slot whose settings scrypt refuses stops the whole read instead of moving on to the
        // next slot.
        if (!slotKey)
            damaged(QStringLiteral("a password slot's scrypt settings are out of range"));
        // A tag that fails to verify only moves on to the next slot, so a vault with several
        // password slots opens with whichever password matches; the first slot that opens wins.
        if (const std::optional<QByteArray> key =
                ExportCipher::openGcm(*slotKey, nonce, sealedKey, tag)) {
            return *key;
        }
    }
    if (!anyPasswordSlot)
        throw ForeignImportError(ForeignImportError::Kind::unsupported,
                                 QStringLiteral("This Aegis vault has no password slot: export it "
                                                "again with a password"));
    throw ForeignImportError::wrongPassword();
}

Json openDatabase(const Json& root, const QString& password) {
    const Json& header = *ExportJson::member(root, "header");
    const Json* keySlots = ExportJson::member(header, "slots");
    const Json* params = ExportJson::member(header, "params");
    if (!keySlots || !keySlots->is_array() || !params || !params->is_object())
        damaged(QStringLiteral("its header has no key slots"));
    // The master key is found before the vault's own nonce and tag are read, so a wrong password
    // is reported even when those are damaged.
    const QByteArray key = masterKey(*keySlots, password);
    const QByteArray nonce = hexMember(*params, "nonce", QStringLiteral("the vault's nonce"));
    const QByteArray tag = hexMember(*params, "tag", QStringLiteral("the vault's tag"));
    const QByteArray sealed =
        ExportJson::base64(ExportJson::textOr(root, "db"), format, QStringLiteral("the vault"));
    const std::optional<QByteArray> plain = ExportCipher::openGcm(key, nonce, sealed, tag);
    // A master key that opened its slot but fails the database's tag is also reported as a wrong
    // password.
    if (!plain)
        throw ForeignImportError::wrongPassword();
    return ExportJson::parse(*plain, format);
}

// Newer vaults list groups by id and name entries by id; older ones name the group in the entry.
QString groupOf(const Json& entry, const QHash<QString, QString>& groupNames) {
    if (const Json* ids = ExportJson::member(entry, "groups");
        ids && ids->is_array() && !ids->empty() && ids->front().is_string()) {
        // Only the first group id counts; an id with no matching group gives an empty name, which
        // is what QHash::value returns for a missing key.
        return groupNames.value(QString::fromStdString(ids->front().get<std::string>()));
    }
    return ExportJson::textOr(entry, "group");
}

} // namespace

ForeignExport AegisExport::read(const DetectedExport& file, const QString& password) {
    // The encrypted flag comes from detection; a plain file's database is copied straight from
    // "db".
    const Json db =
        file.encrypted ? openDatabase(file.json, password) : *ExportJson::member(file.json, "db");
    if (!db.is_object())
        damaged(QStringLiteral("its database is not a JSON object"));
    // Maps group uuid to name; if two groups share a uuid, the later one replaces the earlier,
    // since QHash::insert overwrites.
    QHash<QString, QString> groupNames;
    if (const Json* groups = ExportJson::member(db, "groups"); groups && groups->is_array()) {
        for (const Json& group : *groups)
            groupNames.insert(ExportJson::textOr(group, "uuid"), ExportJson::textOr(group, "name"));
    }
    ForeignExport result{.format = format};
    for (const Json& entry :
         ExportJson::array(db, "entries", format, QStringLiteral("its entry list"))) {
        if (!entry.is_object())
            damaged(QStringLiteral("an entry is not a JSON object"));
        const Json* info = ExportJson::member(entry, "info");
        // An entry without an "info" object reads its secret and code settings from this empty
        // object, so those fields come out absent and ForeignEntry::fromFields receives them that
        // way.
        const Json empty = Json::object();
        const Json& fields = info && info->is_object() ? *info : empty;
        result.entries.append(
            ForeignEntry::fromFields({.type = ExportJson::textOr(entry, "type"),
                                      .name = ExportJson::textOr(entry, "name"),
                                      .issuer = ExportJson::textOr(entry, "issuer"),
                                      .secret = ExportJson::text(fields, "secret"),
                                      .algorithm = ExportJson::text(fields, "algo"),
                                      .digits = ExportJson::integer(fields, "digits"),
                                      .period = ExportJson::integer(fields, "period"),
                                      .group = groupOf(entry, groupNames)}));
    }
    return result;
}
