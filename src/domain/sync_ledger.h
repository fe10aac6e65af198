#pragma once

#include "domain/sync_record.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <utility>

// When each account or category of this computer last changed, and which were deleted: the
// stored records carry no times of their own, so the times are worked out here by comparing each
// list the user leaves with the one seen before. Kept beside the records, never inside them, so
// the stored and backup formats stay as older versions read them.
class SyncLedger {
public:
    // A deletion marker older than this is forgotten.
    static constexpr qint64 markerLifetimeMs = 90LL * 24 * 60 * 60 * 1000;

    using Items = QList<std::pair<QString, nlohmann::ordered_json>>;

    // Gives the time `now` to every item that is new or whose content differs from the last one
    // seen, marks as deleted at `now` every one that is gone, and forgets expired markers.
    // Returns whether anything changed.
    bool observe(const Items& items, qint64 now);
    // The records of a sync file: the items with their times, then the markers.
    [[nodiscard]] QList<SyncRecord> records(const Items& items) const;
    // Takes the times of a merge's result, so that the list it stores is not seen as a change.
    void adopt(const QList<SyncRecord>& merged);

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Entries that cannot be read are left out: their items then count as new at the next look.
    [[nodiscard]] static SyncLedger fromJson(const nlohmann::ordered_json& json);

    // The content's digest; equal content, equal digest, whatever the member order.
    [[nodiscard]] static QByteArray fingerprint(const nlohmann::ordered_json& data);

private:
    struct Entry {
        qint64 modifiedAt = 0;
        QByteArray fingerprint;
        bool deleted = false;
    };

    QHash<QString, Entry> _entries;
};
