#pragma once

#include "domain/sync_record.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

// One computer's full view as its sync file holds it: every account and category with its
// modification time, and markers for those it deleted.
struct SyncSnapshot {
    // The version of this JSON form; a file of a later one is not read.
    static constexpr int formatVersion = 1;

    QString deviceId;
    // The computer's name as its user knows it, for messages and the list of computers.
    QString deviceName;
    qint64 writtenAt = 0;
    QList<SyncRecord> accounts;
    QList<SyncRecord> categories;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Throws FormatError when a member is missing or of the wrong kind; a record with data that
    // is not an object is refused too, so no half-read record reaches a merge.
    [[nodiscard]] static SyncSnapshot fromJson(const nlohmann::ordered_json& json);
};
