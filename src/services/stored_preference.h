#pragma once

#include <QString>
#include <optional>

class PreferenceStore;

// Reads of keys whose absence has a default: a value of another type (left by a damaged or
// different installation) counts as absent instead of stopping the caller.
class StoredPreference {
public:
    [[nodiscard]] static std::optional<QString> readString(const PreferenceStore& store,
                                                           const QString& key);
    [[nodiscard]] static std::optional<bool> readBool(const PreferenceStore& store,
                                                      const QString& key);
    [[nodiscard]] static std::optional<qint64> readInt(const PreferenceStore& store,
                                                       const QString& key);
    [[nodiscard]] static std::optional<double> readDouble(const PreferenceStore& store,
                                                          const QString& key);
};
