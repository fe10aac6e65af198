#pragma once

#include "auth_code.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <optional>
#include <vector>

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

private:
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
};
