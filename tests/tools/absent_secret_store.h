#pragma once

#include "services/secret_store.h"

// A desktop with no secret service: the data protection keeps its key in the owner-only key file.
class AbsentSecretStore : public SecretStore {
public:
    [[nodiscard]] ReadResult readKey(const QString&) override {
        return {Outcome::Unavailable, {}, QStringLiteral("no secret service")};
    }
    WriteResult writeKey(const QString&, const QByteArray&) override {
        return {Outcome::Unavailable, QStringLiteral("no secret service")};
    }
};
