/*
 * Groups every source's records by id, skipping expired markers, then settles each id from the
 * candidates carrying its newest time. Distinct live contents at that time win over a marker.
 * After sorting by device id and fingerprint, the first is kept under the id and the rest become
 * copies. Live records and surviving markers are gathered separately and joined live-first at the
 * end.
 */
#include "domain/sync_merge.h"

#include "domain/sync_ledger.h"

#include <QHash>
#include <QSet>
#include <tuple>
#include <algorithm>

namespace {

struct Candidate {
    SyncRecord record;
    QString deviceId;
    QString deviceName;
    QByteArray fingerprint;
};

} // namespace

QList<SyncRecord> SyncMerge::merge(const QList<Source>& sources, qint64 now,
                                   const CopyMaker& makeCopy) {
    QStringList order;
    QHash<QString, QList<Candidate>> byId;
    for (const Source& source : sources) {
        for (const SyncRecord& record : source.records) {
            // Uses the same expiry as SyncLedger::observe, so a marker the ledger has forgotten
            // cannot remove a record here.
            if (record.isDeleted() && record.modifiedAt < now - SyncLedger::markerLifetimeMs)
                continue;
            if (!byId.contains(record.id))
                order.append(record.id);
            byId[record.id].append(
                {record, source.deviceId, source.deviceName,
                 record.data ? SyncLedger::fingerprint(*record.data) : QByteArray()});
        }
    }

    QList<SyncRecord> live;
    QList<SyncRecord> markers;
    // Starts with every original id, so a copy id that equals an existing record's id is skipped.
    QSet<QString> taken(order.cbegin(), order.cend());
    for (const QString& id : order) {
        const QList<Candidate>& candidates = byId[id];
        // Each listed id has at least one candidate, so the maximum always exists.
        const qint64 newest = std::ranges::max(candidates, {}, [](const Candidate& c) {
                                  return c.record.modifiedAt;
                              }).record.modifiedAt;
        // The different contents written at the newest moment, each once, in device id order.
        QList<const Candidate*> edits;
        const Candidate* marker = nullptr;
        for (const Candidate& candidate : candidates) {
            if (candidate.record.modifiedAt != newest)
                continue;
            if (candidate.record.isDeleted()) {
                marker = &candidate;
                continue;
            }
            // The same content from several computers counts once, so identical edits at one
            // moment make no copy.
            const bool seen = std::ranges::any_of(edits, [&](const Candidate* edit) {
                return edit->fingerprint == candidate.fingerprint;
            });
            if (!seen)
                edits.append(&candidate);
        }
        // With no live edit at the newest time, a marker holds that time; among several, the last
        // in source order is kept.
        if (edits.isEmpty()) {
            markers.append(marker->record);
            continue;
        }
        // Ties on device id fall back to the fingerprint, so the order never depends on the order
        // of the sources.
        std::ranges::sort(edits, [](const Candidate* a, const Candidate* b) {
            return std::tie(a->deviceId, a->fingerprint) < std::tie(b->deviceId, b->fingerprint);
        });
        live.append(edits.first()->record);
        for (qsizetype i = 1; i < edits.size(); ++i) {
            const Candidate& other = *edits[i];
            // Named by the content, so that every computer makes the same copy once.
            QString copyId =
                id + QLatin1Char('-') + QString::fromLatin1(other.fingerprint.toHex().left(8));
            if (taken.contains(copyId))
                continue;
            taken.insert(copyId);
            live.append({copyId, newest, makeCopy(*other.record.data, copyId, other.deviceName)});
        }
    }
    return live + markers;
}
