#pragma once

#include "domain/sync_record.h"

#include <QList>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>

// Merges the records of several computers, for one kind of record (accounts or categories):
// for each id the newest modification wins; a deletion marker wins only over older edits (at the
// same moment the record stays); two different edits at the same moment are both kept, the one
// from the computer whose id sorts last as a copy under an id of its own. Every computer that
// merges the same files comes to the same result. Expired markers take no part.
class SyncMerge {
public:
    struct Source {
        QString deviceId;
        QString deviceName;
        QList<SyncRecord> records;
    };

    // Makes the copy kept of a record that lost a tie: the data under the new id, renamed so the
    // user can tell it came from `deviceName`.
    using CopyMaker = std::function<nlohmann::ordered_json(
        const nlohmann::ordered_json& data, const QString& newId, const QString& deviceName)>;

    // The merged records, live ones first in the order of their first appearance (this
    // computer's first), then markers.
    [[nodiscard]] static QList<SyncRecord> merge(const QList<Source>& sources, qint64 now,
                                                 const CopyMaker& makeCopy);
};
