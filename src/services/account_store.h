#pragma once

#include "domain/auth_code.h"
#include "services/preference_keys.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class DataProtector;
class PreferenceStore;

// Keeps the account list under "auth_codes", sealed with the per-user data protection.
class AccountStore : public QObject {
    Q_OBJECT
public:
    static constexpr auto codesKey = PreferenceKeys::authCodes;
    static constexpr auto unreadableCodesKey = PreferenceKeys::authCodesUnreadable;

    AccountStore(PreferenceStore& preferences, DataProtector& protector, QObject* parent = nullptr);
    // A list saved in the last event-loop turn is still handed to the preference store, which
    // writes it when it goes: a change made just before quitting is kept.
    ~AccountStore() override;

    // Saves started in one event-loop turn are sealed and written once, with the last list
    // given; each call's own future finishes when the store has taken that write.
    QFuture<void> saveCodes(const QList<AuthCode>& codes);
    // Hands the pending save to the preference store now instead of at the end of the turn, so
    // that entries set later in this turn reach the file in the same write.
    void writePendingNow() { _writePendingCodes(); }
    // Throws when the stored value cannot be unprotected or read. The unreadable value is then
    // copied under a key of its own first, so no later save can lose it; a key that cannot be
    // had right now (KeyUnavailableError) leaves the value where it is instead.
    [[nodiscard]] QList<AuthCode> loadCodes();
    // Asks the key's source again at the next use: it may have been unlocked or restored.
    void askForKeyAgain();
    // Whether the stored list is the plain JSON that older versions kept, not sealed.
    [[nodiscard]] bool isStoredInTheClear() const;

    // The key under which an unreadable stored list was kept, when the last load failed.
    [[nodiscard]] const std::optional<QString>& setAsideKey() const { return _setAsideKey; }
    // The file the list is kept in, to tell the user where to find it.
    [[nodiscard]] const QString& filePath() const;

    // The keys of every list set aside by this or an earlier start.
    [[nodiscard]] QStringList setAsideKeys() const;
    // Keeps a stored list that came from elsewhere (a settings file set aside earlier) aside, as
    // an unreadable one is kept, for a restore to merge.
    void keepAside(const QString& stored) { _setAside(stored); }
    // The accounts of a list set aside; throws, as loadCodes does, while it still cannot be read.
    [[nodiscard]] QList<AuthCode> readSetAside(const QString& key) const;
    // Forgets a list set aside, once its accounts are stored with the others.
    QFuture<void> dropSetAside(const QString& key);

signals:
    // The key's source answered after it was reported unavailable: a load may succeed now.
    void keyMayBeAvailable();
    // A list was set aside or dropped.
    void setAsideKeysChanged();

private:
    void _writePendingCodes();
    [[nodiscard]] QByteArray _seal(const QList<AuthCode>& codes) const;
    [[nodiscard]] static bool _isPlainList(const QString& stored);
    [[nodiscard]] QList<AuthCode> _decode(const QString& stored) const;
    [[nodiscard]] QByteArray _unprotect(const QString& stored) const;
    void _setAside(const QString& stored);

    PreferenceStore& _preferences;
    DataProtector& _protector;
    std::optional<QList<AuthCode>> _pendingCodes;
    // One per call: Qt keeps a single continuation per future, so a shared future would let one
    // caller's continuation silently replace another's.
    std::vector<QPromise<void>> _pendingSaves;
    std::optional<QString> _setAsideKey;
};
