#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// One account or category as a sync file carries it: its stored JSON form and when it last
// changed, or a deletion marker (no data) saying when it was deleted.
struct SyncRecord {
    QString id;
    // Milliseconds since the Unix epoch.
    qint64 modifiedAt = 0;
    std::optional<nlohmann::ordered_json> data;

    [[nodiscard]] bool isDeleted() const { return !data.has_value(); }

    friend bool operator==(const SyncRecord&, const SyncRecord&) = default;
};
