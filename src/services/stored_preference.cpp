/*
 * Reads typed values from a PreferenceStore, turning a PreferenceTypeError from its getter into an
 * empty result, the same answer as an absent key.
 */
#include "services/stored_preference.h"

#include "services/preference_store.h"
#include "services/preference_type_error.h"

namespace {
// Returns the getter's own result type, which must accept std::nullopt. Any exception other than
// PreferenceTypeError reaches the caller.
template <typename Read>
auto readOrNothing(Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const PreferenceTypeError&) {
        return std::nullopt;
    }
}
} // namespace

std::optional<QString> StoredPreference::readString(const PreferenceStore& store,
                                                    const QString& key) {
    return readOrNothing([&] { return store.getString(key); });
}

std::optional<bool> StoredPreference::readBool(const PreferenceStore& store, const QString& key) {
    return readOrNothing([&] { return store.getBool(key); });
}

std::optional<qint64> StoredPreference::readInt(const PreferenceStore& store, const QString& key) {
    return readOrNothing([&] { return store.getInt(key); });
}

std::optional<double> StoredPreference::readDouble(const PreferenceStore& store,
                                                   const QString& key) {
    return readOrNothing([&] { return store.getDouble(key); });
}
