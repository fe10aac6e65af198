#pragma once

#include "services/secret_store.h"

#include <QString>

// SecretStore over QtKeychain (Secret Service, KWallet, macOS Keychain). QtKeychain jobs are
// asynchronous; each call waits for its job in a local event loop for at most the timeout, so
// a secret service that hangs (a locked keyring waiting for a prompt) cannot stall start-up.
// Needs a QCoreApplication.
class QtKeychainSecretStore : public SecretStore {
public:
    static constexpr int defaultTimeoutMs = 3000;

    explicit QtKeychainSecretStore(QString service = QStringLiteral("Tamsel"),
                                   int timeoutMs = defaultTimeoutMs);

    [[nodiscard]] ReadResult readKey(const QString& name) override;
    WriteResult writeKey(const QString& name, const QByteArray& secret) override;

private:
    QString _service;
    int _timeoutMs = defaultTimeoutMs;
};
