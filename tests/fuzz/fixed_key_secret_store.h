#pragma once

#include "services/secret_store.h"

#include <QByteArray>

// A secret store that always answers with the same key, so every input's stores open what the
// ones before sealed.
class FixedKeySecretStore : public SecretStore {
public:
    static inline const QByteArray key = QByteArray(32, '\x5a');

    [[nodiscard]] ReadResult readKey(const QString&) override {
        return {Outcome::Answered, key, {}};
    }
    WriteResult writeKey(const QString&, const QByteArray&) override {
        return {Outcome::Answered, {}};
    }
};
