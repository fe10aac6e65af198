/*
 * Implements DataProtector on a secret store, with the key file as fallback. protect and unprotect
 * each hold a BusyFlag and then ask the store. Once the store has answered or been found
 * unavailable, that state and its key stay cached until askAgain. protect seals with the store's
 * key, writing a new one to the store when the store answered with none, and otherwise uses the
 * key file's key, creating the file if needed. unprotect tries the store's key and then an
 * existing file key; it never creates a key, and it picks its error from the store's state.
 */
#include "services/keychain_data_protector.h"

#include "services/aes_gcm_sealer.h"
#include "services/data_protection_error.h"
#include "services/key_unavailable_error.h"
#include "services/log_categories.h"

KeychainDataProtector::KeychainDataProtector(std::unique_ptr<SecretStore> secretStore,
                                             QString keyFilePath, RandomBytes random)
    : _secretStore(std::move(secretStore))
    , _keyFile(std::move(keyFilePath))
    , _random(std::move(random)) {}

namespace {

// Marks the time a secret store call runs, during which its local event loop may deliver events
// that call back into the protector.
class BusyFlag {
public:
    // A nested call throws before this object is complete, so its destructor never runs and the
    // outer call's flag stays set until the outer call returns.
    explicit BusyFlag(bool& flag)
        : _flag(flag) {
        if (_flag) {
            throw DataProtectionError(
                QStringLiteral("The key is still being fetched from the secret service"));
        }
        _flag = true;
    }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;
    ~BusyFlag() { _flag = false; }

private:
    bool& _flag;
};

} // namespace

QByteArray KeychainDataProtector::protect(const QByteArray& plain) {
    const BusyFlag busy(_busy);
    // The key is fetched before sealing; _sealingKey may create a key in the store or in the key
    // file.
    return AesGcmSealer(_sealingKey(), _random).seal(plain);
}

QByteArray KeychainDataProtector::unprotect(const QByteArray& sealed) {
    const BusyFlag busy(_busy);
    // Asked first so that _storeState is settled before choosing the error below.
    _askSecretStore();
    std::optional<DataProtectionError> failure;
    if (_storeKey) {
        try {
            return AesGcmSealer(*_storeKey, _random).open(sealed);
        } catch (const DataProtectionError& error) {
            // The file key is still tried, and the last failure is kept for the message.
            failure = error; // perhaps sealed with the key file during an outage
        }
    }
    // The file key is tried even after the store's key failed, and also when the store answered
    // with a key.
    if (const auto fileKey = _existingFileKey()) {
        try {
            return AesGcmSealer(*fileKey, _random).open(sealed);
        } catch (const DataProtectionError& error) {
            failure = error;
        }
    }
    // With the store unreachable, the data may well be sealed with its key, so KeyUnavailableError
    // tells the caller to keep the data; when a key failed, its message gets the store's reason
    // appended.
    if (_storeState == StoreState::Unavailable) {
        throw KeyUnavailableError(
            failure ? failure->message() + QStringLiteral("; the secret service is unavailable (") +
                          _unavailableReason + QStringLiteral(")")
                    : _missingKeyMessage());
    }
    // The store answered, yet no key was tried at all: neither a store key nor a key file exists.
    if (!failure) {
        throw DataProtectionError(_missingKeyMessage());
    }
    // Some key existed but did not open the data; when both keys were tried, this is the file
    // key's failure.
    throw DataProtectionError(failure->message());
}

// _fileKey is kept, since the file is never replaced once created.
void KeychainDataProtector::askAgain() {
    // The user may have unlocked or restored the keyring since: its answer now counts.
    _storeState = StoreState::NotAsked;
    _unavailableReason.clear();
    _storeKey.reset();
}

void KeychainDataProtector::setLateAnswerHandler(std::function<void()> handler) {
    _secretStore->setLateAnswerHandler(std::move(handler));
}

// Only the first call after construction or askAgain reaches the store.
void KeychainDataProtector::_askSecretStore() {
    if (_storeState != StoreState::NotAsked) {
        return;
    }
    const SecretStore::ReadResult result = _secretStore->readKey(keyName);
    if (result.outcome == SecretStore::Outcome::Unavailable) {
        _fallBackToKeyFile(result.reason);
        return;
    }
    // Throwing here leaves the state at NotAsked, so the next call asks the store again.
    if (result.secret && result.secret->size() != AesGcmSealer::keySize) {
        // Not ours to overwrite: it may be the only copy of a key that sealed data.
        throw DataProtectionError(QStringLiteral(
            "The secret service holds a \"store-key\" of the wrong size; it was left unchanged"));
    }
    // An answer with no secret means the store holds no key; _sealingKey creates one on the next
    // protect.
    _storeState = StoreState::Answered;
    _storeKey = result.secret;
}

void KeychainDataProtector::_fallBackToKeyFile(const QString& reason) {
    _storeState = StoreState::Unavailable;
    _unavailableReason = reason;
    qCDebug(lcKeyring).noquote() << QStringLiteral(
                                        "Secret service unavailable, using the key file ") +
                                        _keyFile.path();
}

// Order of choice: the store's key, then a new key written to the store when it answered with
// none, then the key file.
QByteArray KeychainDataProtector::_sealingKey() {
    _askSecretStore();
    if (_storeKey) {
        return *_storeKey;
    }
    // Only a store that answered and holds no key gets a new one; an unavailable store goes
    // straight to the key file.
    if (_storeState == StoreState::Answered) {
        QByteArray key = _random(AesGcmSealer::keySize);
        if (key.size() != AesGcmSealer::keySize) {
            throw DataProtectionError(QStringLiteral("The random source gave a key of wrong size"));
        }
        const SecretStore::WriteResult written = _secretStore->writeKey(keyName, key);
        // A refused write discards this key and switches to the key file for the rest of this
        // instance's state.
        if (written.outcome == SecretStore::Outcome::Answered) {
            _storeKey = key;
            return key;
        }
        _fallBackToKeyFile(written.reason);
    }
    if (!_fileKey) {
        // The file is read or created once and its key cached for every later seal.
        _fileKey = _keyFile.readOrCreate(_random);
    }
    return *_fileKey;
}

std::optional<QByteArray> KeychainDataProtector::_existingFileKey() {
    if (!_fileKey) {
        // A missing file leaves _fileKey empty, so the next call reads again and sees a file
        // created meanwhile.
        _fileKey = _keyFile.read();
    }
    return _fileKey;
}

// The message names why no key was found: an unavailable store with its reason, or a store without
// "store-key"; both name the key file's path.
QString KeychainDataProtector::_missingKeyMessage() const {
    if (_storeState == StoreState::Unavailable) {
        return QStringLiteral("The key of the protected data is not available: the secret service "
                              "is unavailable (") +
               _unavailableReason + QStringLiteral(") and there is no key file at ") +
               _keyFile.path();
    }
    return QStringLiteral("The key of the protected data is missing: the secret service holds no "
                          "\"store-key\" and there is no key file at ") +
           _keyFile.path();
}
