#pragma once

#include "domain/auth_code.h"
#include "services/atomic_file_writer.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QVariantMap>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

class QDateTime;

class DataProtector;
class EncryptionService;
class PreferenceStore;

// Keeps the account list under "auth_codes", sealed with the per-user data protection. Also
// hands out the preference store and the backup encryption that other parts reach through it.
class StorageService : public QObject {
    Q_OBJECT
public:
    static constexpr auto codesKey = "auth_codes";
    static constexpr auto unreadableCodesKey = "auth_codes_unreadable";

    StorageService(PreferenceStore& preferences, DataProtector& protector,
                   EncryptionService& encryptionService, QObject* parent = nullptr);
    // A list saved in the last event-loop turn is still handed to the store, which writes it
    // when it goes: a change made just before quitting is kept.
    ~StorageService() override;

    [[nodiscard]] PreferenceStore& preferences() const { return _preferences; }
    [[nodiscard]] EncryptionService& encryptionService() const { return _encryptionService; }

    // Saves started in one event-loop turn are sealed and written once, with the last list
    // given; each call's own future finishes when the store has taken that write.
    QFuture<void> saveCodes(const QList<AuthCode>& codes);
    // Throws when the stored value cannot be unprotected or read. The unreadable value is then
    // copied under a key of its own first, so no later save can lose it.
    [[nodiscard]] QList<AuthCode> loadCodes();

    // The key under which an unreadable stored list was kept, when the last load failed.
    [[nodiscard]] const std::optional<QString>& setAsideKey() const { return _setAsideKey; }

    // The plaintext every backup file holds: the accounts, then the stored custom categories
    // followed by the default category's label, as compact JSON.
    [[nodiscard]] QString backupPayload(const QList<AuthCode>& codes) const;
    // "tamsel_backup_<local time, ':' replaced by '-'>.tmsl", microseconds only when not zero.
    [[nodiscard]] static QString backupFileName(const QDateTime& localTime, int microseconds = 0);
    // Encrypts the accounts and categories into `filePath` (none: the user cancelled the save
    // dialog) and reads the file back to check it opens with the password. Returns
    // {"encryptedData", "filePath", "alreadySaved"}; throws AppError, logged.
    QVariantMap exportCodes(const QList<AuthCode>& codes, const QString& password,
                            const std::optional<QString>& filePath);

    // How exportCodes puts the file in place; atomic replacement unless a test says otherwise.
    void setBackupFileWriter(std::function<void(const QString&, const QByteArray&)> writer) {
        _backupFileWriter = std::move(writer);
    }

    // Opens a backup file's bytes with the password, merges its categories into the stored ones
    // and returns its accounts; the account list itself is left alone. Throws AppError whose
    // text tells a wrong password apart from a damaged file.
    [[nodiscard]] QList<AuthCode> importCodes(const QString& password, const QByteArray& bytes);

private:
    // Category id (text form) to its stored JSON entry, in list order.
    using CategoryMap = nlohmann::ordered_json;

    [[nodiscard]] QList<AuthCode> _openBackup(const QString& text, const QString& password);
    [[nodiscard]] QList<AuthCode> _parseCodesList(const nlohmann::ordered_json& list) const;
    CategoryMap _importCategories(const nlohmann::ordered_json& imported);
    void _ensureCategoriesExist(const QList<AuthCode>& codes, std::optional<CategoryMap> map);
    [[nodiscard]] CategoryMap _storedCategories() const;
    void _writeBackup(const QString& path, const QString& envelope, const QString& payload,
                      const QString& password) const;

    void _writePendingCodes();
    [[nodiscard]] QByteArray _seal(const QList<AuthCode>& codes) const;
    [[nodiscard]] QList<AuthCode> _decode(const QString& stored) const;
    [[nodiscard]] QByteArray _unprotect(const QString& stored) const;
    void _setAside(const QString& stored);

    PreferenceStore& _preferences;
    DataProtector& _protector;
    EncryptionService& _encryptionService;
    std::optional<QList<AuthCode>> _pendingCodes;
    // One per call: Qt keeps a single continuation per future, so a shared future would let one
    // caller's continuation silently replace another's.
    std::vector<QPromise<void>> _pendingSaves;
    std::optional<QString> _setAsideKey;
    std::function<void(const QString&, const QByteArray&)> _backupFileWriter =
        AtomicFileWriter::write;
};
