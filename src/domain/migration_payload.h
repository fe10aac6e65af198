#pragma once

#include "domain/migration_entry.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// The content of an "otpauth-migration://offline?data=…" link: a protocol-buffers message with
// the accounts of one export, which may be split over several links (a batch).
struct MigrationPayload {
    QList<MigrationEntry> entries = {};
    int version = 0;
    // Parts in the batch, at least 1; this part's place in it, from 0; the same id in every part.
    int batchSize = 1;
    int batchIndex = 0;
    int batchId = 0;

    // Parts beyond this are refused as damaged: no export comes near it, and a caller may list
    // the missing ones.
    static constexpr int maxBatchSize = 1000;

    // Throws OtpLinkError(damagedData) for data that is not such a message, or whose batch place
    // is impossible. Fields the message does not define are skipped.
    [[nodiscard]] static MigrationPayload decode(QByteArrayView data);
    // Throws OtpLinkError: notALink for another scheme, malformedLink for a wrong host or bad
    // escapes, damagedData for missing, non-Base64 or undecodable data.
    [[nodiscard]] static MigrationPayload parseLink(const QString& link);

    // The parts of the batch not among those read so far, in order; empty once all are there.
    // Throws OtpLinkError(mixedBatches) when the parts come from more than one export.
    [[nodiscard]] static QList<int> missingBatchIndexes(const QList<MigrationPayload>& read);
};
