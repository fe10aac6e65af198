#pragma once

#include "domain/app_error.h"
#include "domain/auth_code.h"
#include "fake_secret_store.h"
#include "services/account_store.h"
#include "services/atomic_file_writer.h"
#include "services/backup_file.h"
#include "services/category_store.h"
#include "services/encryption_service.h"
#include "services/keychain_data_protector.h"
#include "services/preference_store.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// The stores as start-up builds them, on a throw-away folder: a real preference store whose file
// writes are counted (and can be made to fail), the account store with the AES-GCM protector over
// a fake secret store, the category store, and the backup file with the backup encryption.
class StorageFixture {
public:
    static inline const QString writeFailure = QStringLiteral("Cannot save: the disk is full");
    static inline const QString codesKey = QString::fromLatin1(AccountStore::codesKey);
    static inline const QString unreadableKey =
        QString::fromLatin1(AccountStore::unreadableCodesKey);

    StorageFixture() { _open(); }
    ~StorageFixture() { _close(); }
    StorageFixture(const StorageFixture&) = delete;
    StorageFixture& operator=(const StorageFixture&) = delete;

    [[nodiscard]] bool isValid() const { return _folder.isValid(); }
    [[nodiscard]] PreferenceStore& preferences() { return *_preferences; }
    [[nodiscard]] AccountStore& accounts() { return *_accounts; }
    [[nodiscard]] CategoryStore& categories() { return *_categories; }
    [[nodiscard]] BackupFile& backup() { return *_backup; }
    [[nodiscard]] DataProtector& protector() { return *_protector; }
    [[nodiscard]] QString keyFilePath() const {
        return _folder.filePath(QStringLiteral("store.key"));
    }
    [[nodiscard]] QString filePath() const {
        return _folder.filePath(QStringLiteral("preferences.json"));
    }

    [[nodiscard]] int fileWrites() const { return _writes->count; }
    void setWritesFail(bool fail) { _writes->fail = fail; }
    // True once the file has been written `count` times since the fixture was made.
    [[nodiscard]] bool waitForFileWrites(int count) const {
        return QTest::qWaitFor([this, count] { return _writes->count >= count; });
    }

    // Stops the stores, each writing what it still holds, and opens them again from the file, as
    // the next start of the program does.
    void restart() {
        _close();
        _open();
    }
    // The next start finds a secret store that no longer holds the key that sealed the list.
    void restartWithoutKey() {
        _close();
        _secret->key = std::nullopt;
        _open();
    }
    // The secret store as the next start finds it.
    [[nodiscard]] FakeSecretStore::State& secretStore() { return *_secret; }

    // A value as saveCodes stores it: the text sealed with the current key, in Base64.
    [[nodiscard]] QString seal(const QByteArray& plain) {
        return QString::fromLatin1(_protector->protect(plain).toBase64());
    }
    static inline const QString absent = QStringLiteral("<absent>");
    // The text held under the key, or `absent`.
    [[nodiscard]] QString stored(const QString& key = codesKey) const {
        return _preferences->getString(key).value_or(absent);
    }
    // The plain text under "auth_codes", opened with the current key.
    [[nodiscard]] QByteArray openStored() {
        const QByteArray sealed = QByteArray::fromBase64(stored().toLatin1());
        return _protector->unprotect(sealed);
    }
    [[nodiscard]] QList<AuthCode> storedCodes() {
        QList<AuthCode> codes;
        for (const auto& element : nlohmann::json::parse(openStored().toStdString()))
            codes.append(AuthCode::fromJson(element));
        return codes;
    }

    // The compact JSON array of the accounts' stored forms.
    [[nodiscard]] static QByteArray jsonOf(const QList<AuthCode>& codes) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const AuthCode& code : codes)
            array.push_back(code.toJson());
        return QByteArray::fromStdString(array.dump());
    }

private:
    struct WriteLog {
        int count = 0;
        bool fail = false;
    };

    void _open() {
        _preferences = std::make_unique<PreferenceStore>(
            filePath(), [log = _writes](const QString& path, const QByteArray& bytes) {
                if (log->fail)
                    throw AppError(writeFailure);
                AtomicFileWriter::write(path, bytes);
                ++log->count;
            });
        _protector = std::make_unique<KeychainDataProtector>(
            std::make_unique<FakeSecretStore>(_secret), keyFilePath());
        _accounts = std::make_unique<AccountStore>(*_preferences, *_protector);
        _categories = std::make_unique<CategoryStore>(*_preferences);
        _backup = std::make_unique<BackupFile>(*_categories, _encryption);
    }

    void _close() {
        _backup.reset();
        _categories.reset();
        _accounts.reset();
        _protector.reset();
        _preferences.reset();
    }

    QTemporaryDir _folder;
    std::shared_ptr<WriteLog> _writes = std::make_shared<WriteLog>();
    FakeSecretStore::Content _secret = std::make_shared<FakeSecretStore::State>();
    EncryptionService _encryption;
    std::unique_ptr<PreferenceStore> _preferences;
    std::unique_ptr<KeychainDataProtector> _protector;
    std::unique_ptr<AccountStore> _accounts;
    std::unique_ptr<CategoryStore> _categories;
    std::unique_ptr<BackupFile> _backup;
};
