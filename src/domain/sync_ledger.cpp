/*
 * Works out change times per id without stored timestamps. observe compares each item's SHA-256
 * fingerprint with the entry held for its id, then stamps new, changed and vanished items. records
 * joins the entries with the current items to make sync records. adopt replaces every entry with a
 * merge's result, and toJson and fromJson persist the table. _entries is the state all of these
 * share.
 */
#include "domain/sync_ledger.h"

#include <QCryptographicHash>
#include <QSet>

bool SyncLedger::observe(const Items& items, qint64 now) {
    bool changed = false;
    QSet<QString> present;
    for (const auto& [id, data] : items) {
        present.insert(id);
        const QByteArray print = fingerprint(data);
        const auto found = _entries.constFind(id);
        // An item whose entry is a deletion marker counts as new even with equal content, so a
        // record that comes back gets a fresh time.
        if (found != _entries.cend() && !found->deleted && found->fingerprint == print)
            continue;
        _entries.insert(id, {now, print, false});
        changed = true;
    }
    // Runs after the items are stamped, so an id that came back is already live and its old marker
    // is neither erased nor renewed.
    for (auto entry = _entries.begin(); entry != _entries.end();) {
        // A marker stamped more than 90 days before `now` is erased; one exactly 90 days old
        // stays, since the comparison is strict.
        if (entry->deleted && entry->modifiedAt < now - markerLifetimeMs) {
            entry = _entries.erase(entry);
            changed = true;
            continue;
        }
        // An existing marker is left untouched, so it keeps the time at which the item was first
        // missed.
        if (!entry->deleted && !present.contains(entry.key())) {
            *entry = {now, {}, true};
            changed = true;
        }
        ++entry;
    }
    return changed;
}

QList<SyncRecord> SyncLedger::records(const Items& items) const {
    QList<SyncRecord> records;
    QSet<QString> present;
    for (const auto& [id, data] : items) {
        present.insert(id);
        // An item with no entry yet gets time 0 from the default Entry.
        records.append({id, _entries.value(id).modifiedAt, data});
    }
    for (auto entry = _entries.cbegin(); entry != _entries.cend(); ++entry) {
        // A marker whose id is among the items is left out, so no id appears twice.
        if (entry->deleted && !present.contains(entry.key()))
            records.append({entry.key(), entry->modifiedAt, std::nullopt});
    }
    return records;
}

void SyncLedger::adopt(const QList<SyncRecord>& merged) {
    _entries.clear();
    for (const SyncRecord& record : merged) {
        // A record without data gets an empty fingerprint, which no SHA-256 digest equals.
        _entries.insert(record.id,
                        {record.modifiedAt, record.data ? fingerprint(*record.data) : QByteArray(),
                         record.isDeleted()});
    }
}

nlohmann::ordered_json SyncLedger::toJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (auto entry = _entries.cbegin(); entry != _entries.cend(); ++entry) {
        list.push_back({{"id", entry.key().toStdString()},
                        {"modifiedAt", entry->modifiedAt},
                        {"fingerprint", entry->fingerprint.toHex().toStdString()},
                        {"deleted", entry->deleted}});
    }
    return list;
}

SyncLedger SyncLedger::fromJson(const nlohmann::ordered_json& json) {
    SyncLedger ledger;
    if (!json.is_array())
        return ledger;
    for (const auto& entry : json) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            !entry.contains("modifiedAt") || !entry["modifiedAt"].is_number_integer())
            continue;
        // A missing fingerprint reads as empty, so at the next observe its item counts as changed
        // and is stamped anew.
        const auto print = entry.value("fingerprint", std::string());
        ledger._entries.insert(QString::fromStdString(entry["id"].get<std::string>()),
                               {entry["modifiedAt"].get<std::int64_t>(),
                                QByteArray::fromHex(QByteArray::fromStdString(print)),
                                entry.value("deleted", false)});
    }
    return ledger;
}

QByteArray SyncLedger::fingerprint(const nlohmann::ordered_json& data) {
    // nlohmann's unordered json sorts members, so the text is the same in any member order.
    const std::string canonical = nlohmann::json(data).dump();
    return QCryptographicHash::hash(QByteArray::fromStdString(canonical),
                                    QCryptographicHash::Sha256);
}
