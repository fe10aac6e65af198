/*
 * Converts a SyncSnapshot to and from the JSON of a sync file. toJson writes the header fields and
 * then both record lists through recordsToJson. fromJson checks the format version first, then
 * reads the header and both lists through the same field readers. Those readers throw FormatError
 * at the first member that is missing or of the wrong kind, so a snapshot comes back whole or not
 * at all.
 */
#include "domain/sync_snapshot.h"

#include "domain/format_error.h"

namespace {

using Json = nlohmann::ordered_json;

// Every read failure goes through here, so each message starts with "Sync file: ".
[[noreturn]] void reject(const QString& what) {
    throw FormatError(QStringLiteral("Sync file: ") + what);
}

QString textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        reject(QStringLiteral("\"%1\" is missing or not text").arg(QLatin1String(key)));
    return QString::fromStdString(found->get<std::string>());
}

qint64 timeOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer())
        reject(QStringLiteral("\"%1\" is missing or not a whole number").arg(QLatin1String(key)));
    return found->get<std::int64_t>();
}

Json recordsToJson(const QList<SyncRecord>& records) {
    Json list = Json::array();
    for (const SyncRecord& record : records) {
        Json entry = Json::object();
        entry["id"] = record.id.toStdString();
        entry["modifiedAt"] = record.modifiedAt;
        // A deletion marker is written as "deleted": true with no "data", which is the form
        // recordsFromJson accepts back.
        if (record.data)
            entry["data"] = *record.data;
        else
            entry["deleted"] = true;
        list.push_back(std::move(entry));
    }
    return list;
}

QList<SyncRecord> recordsFromJson(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        reject(QStringLiteral("\"%1\" is missing or not a list").arg(QLatin1String(key)));
    QList<SyncRecord> records;
    for (const Json& entry : *found) {
        if (!entry.is_object())
            reject(QStringLiteral("a record is not an object"));
        SyncRecord record{textOf(entry, "id"), timeOf(entry, "modifiedAt"), std::nullopt};
        const auto data = entry.find("data");
        // When "data" is present it decides the record, whatever "deleted" says; without it the
        // entry must carry a true "deleted", or it is refused.
        if (data != entry.end()) {
            if (!data->is_object())
                reject(QStringLiteral("a record's data is not an object"));
            record.data = *data;
        } else if (!entry.value("deleted", false)) {
            reject(QStringLiteral("a record has neither data nor a deletion mark"));
        }
        records.append(std::move(record));
    }
    return records;
}

} // namespace

nlohmann::ordered_json SyncSnapshot::toJson() const {
    Json json = Json::object();
    json["format"] = formatVersion;
    json["deviceId"] = deviceId.toStdString();
    json["deviceName"] = deviceName.toStdString();
    json["writtenAt"] = writtenAt;
    json["accounts"] = recordsToJson(accounts);
    json["categories"] = recordsToJson(categories);
    return json;
}

SyncSnapshot SyncSnapshot::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        reject(QStringLiteral("not a JSON object"));
    // Only a newer format is refused; an older or equal one is read with the current rules.
    if (timeOf(json, "format") > formatVersion)
        reject(QStringLiteral("written by a newer version"));
    // Braced initialisers are evaluated left to right, so failures are found in this order:
    // deviceId, deviceName, writtenAt, accounts, categories.
    return {textOf(json, "deviceId"), textOf(json, "deviceName"), timeOf(json, "writtenAt"),
            recordsFromJson(json, "accounts"), recordsFromJson(json, "categories")};
}
