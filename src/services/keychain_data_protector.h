#pragma once

#include "services/data_protector.h"
#include "services/key_file.h"
#include "services/random_bytes.h"
#include "services/secret_store.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

// Seals data with AES-256-GCM under a random 256-bit key kept in the OS secret store.
//
// The key is created only by protect(); unprotect() never creates one, so a key that went
// missing fails loudly instead of silently replacing the key that sealed the data.
// When the secret store does not answer (or refuses to store the key), the key lives in an
// owner-only key file instead, announced by one log line per instance.
// When both hold a key, the secret store's key seals new data; the key file is never deleted
// and still opens what it sealed, so data sealed during an outage stays readable.
// The store is asked once and its answer kept until askAgain(). While the store
// gives no answer, data that no key at hand opens throws KeyUnavailableError: it may well be
// sealed with the store's key. A call made while the store is being asked (from an event its
// wait delivers) fails rather than racing it to create a second key.
class KeychainDataProtector : public DataProtector {
public:
    static inline const QString keyName = QStringLiteral("store-key");

    explicit KeychainDataProtector(std::unique_ptr<SecretStore> secretStore,
                                   QString keyFilePath = KeyFile::defaultPath(),
                                   RandomBytes random = secureRandomBytes);

    QByteArray protect(const QByteArray& plain) override;
    QByteArray unprotect(const QByteArray& sealed) override;
    void askAgain() override;
    void setLateAnswerHandler(std::function<void()> handler) override;

private:
    enum class StoreState { NotAsked, Answered, Unavailable };

    void _askSecretStore();
    void _fallBackToKeyFile(const QString& reason);
    [[nodiscard]] QByteArray _sealingKey();
    [[nodiscard]] std::optional<QByteArray> _existingFileKey();
    [[nodiscard]] QString _missingKeyMessage() const;

    std::unique_ptr<SecretStore> _secretStore;
    KeyFile _keyFile;
    RandomBytes _random;
    StoreState _storeState = StoreState::NotAsked;
    QString _unavailableReason;
    std::optional<QByteArray> _storeKey;
    std::optional<QByteArray> _fileKey;
    bool _busy = false;
};
