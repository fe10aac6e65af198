#pragma once

#include "services/argon2_cost.h"
#include "services/preference_keys.h"
#include "services/random_bytes.h"

#include <QFuture>
#include <QString>

class PreferenceStore;

// The app lock: keeps the PIN record in the preference store, checks typed PINs against it and
// holds the in-memory locked flag. Records are argon2id PHC strings with a fresh salt per
// write; a bare PIN left by earlier versions still verifies once and is then rewritten hashed.
// Every call belongs on the interface thread; nothing here notifies listeners.
class BiometricService {
public:
    static constexpr auto pinKey = PreferenceKeys::pinCode;
    static constexpr auto biometricEnabledKey = PreferenceKeys::biometricEnabled;
    static constexpr int minimumPinLength = 4;
    static constexpr int saltLength = 16;
    static constexpr int digestLength = 32;

    explicit BiometricService(PreferenceStore& preferences, RandomBytes random = secureRandomBytes,
                              Argon2Cost cost = {});

    // True when a non-empty record is stored. Reads memory only.
    [[nodiscard]] bool hasPinSet() const;
    // False at once (nothing written) for fewer than four characters; otherwise true once the
    // new record is saved. Store failures arrive through the future.
    QFuture<bool> setPin(const QString& pin);
    // Checks `pin` against the record; false when none is stored or it cannot be read. A
    // matching bare PIN is rewritten hashed, and the answer stays true if that write fails.
    [[nodiscard]] bool verifyPin(const QString& pin);
    // The same check with the hashing on a worker thread; the answer comes back through the
    // future, on this thread when continued with a context object.
    QFuture<bool> checkPin(const QString& pin);
    // Removes the record, then switches biometric unlock off.
    QFuture<void> removePin();
    QFuture<void> setEnabled(bool enabled);

    void lock() { _locked = true; }
    void unlock() { _locked = false; }
    [[nodiscard]] bool isLocked() const { return _locked; }

private:
    QFuture<void> _writeHashed(const QString& pin);

    PreferenceStore& _preferences;
    RandomBytes _random;
    Argon2Cost _cost;
    bool _locked = false;
};
