#pragma once

#include "domain/auth_code.h"
#include "domain/clock.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <optional>

class AccountStore;

// Owns the account list while the program runs. Every operation replaces the whole list,
// notifies, and starts saving it without waiting; a list once handed out never changes. Two kinds
// of change are told apart: accountsEdited() for what the user entered (saved), and new codes
// alone (shown, never saved); stateChanged() follows both.
class AuthCodesController : public QObject {
    Q_OBJECT
public:
    // Loads the stored list before returning, so the first observer already sees it. The clock
    // gives ids to imported accounts whose own id is taken.
    explicit AuthCodesController(AccountStore& store, Clock clock = systemClock(),
                                 QObject* parent = nullptr);

    [[nodiscard]] const QList<AuthCode>& state() const { return _state; }
    // Why the stored list could not be loaded, empty when it was.
    [[nodiscard]] const QString& loadError() const { return _loadError; }
    // Whether the stored list is waiting for its key (a locked or silent keyring). Meanwhile the
    // list is empty and every change is refused, so nothing is written over the stored list.
    [[nodiscard]] bool waitingForKey() const { return _waitingForKey; }
    // Asks for the key again and loads the stored list, when it was waiting for its key.
    void retryLoad();

    // What restoring lists set aside came to: how many accounts came back, and why a list that
    // is still kept aside could not be read (empty when every list came back).
    struct Restored {
        int accounts = 0;
        QString failure;
    };
    // Adds the accounts of every list set aside that can be read now, each list forgotten once
    // the merged list is stored. An account already in the list (same id and secret) is not
    // added again; one whose id is taken by another account comes back under a fresh id.
    Restored restoreSetAside();

    // The same accounts with new codes: shown in one replacement and not saved, since a code is
    // worked out again from the secret at every start. The list must be the current one with
    // only codes and their validity changed.
    void showRefreshedCodes(QList<AuthCode> codes);
    void addCode(const AuthCode& code);
    void updateCode(const AuthCode& code);
    void updateCodeColor(const QString& id, quint32 color);
    void deleteCode(const QString& id);
    void deleteAllCodes();
    // Positions as a drag-and-drop list reports them: newIndex counts the position before the
    // moved account is taken out.
    void reorderCodes(int oldIndex, int newIndex);

    // Appends the accounts after all others, numbered on from the largest sort order. Each keeps
    // its id unless another account already has it: then it gets a fresh one, because every
    // operation by id acts on all accounts with that id.
    void addCodes(const QList<AuthCode>& codes);
    // Adds, as addCodes does, the accounts whose id no account had before; returns how many. Two
    // accounts with one id in the list are both added, the second under a fresh id. The list is
    // in the preference store on return: what the caller stores next in this turn shares its
    // file write.
    int addImportedCodes(const QList<AuthCode>& codes);
    // Replaces the list with what a merge with other computers came to: one change, one save.
    void replaceWithSynced(QList<AuthCode> codes) { _setState(std::move(codes)); }

signals:
    // The list is a new one, for any reason: an edit, new codes, a late load.
    void stateChanged();
    // Something the user entered changed (add, edit, delete, reorder, import, recolour, category,
    // restore) and the list is on its way to the store; emitted right after stateChanged(). Not
    // emitted for new codes, nor for the stored list loaded as it is.
    void accountsEdited();
    // waitingForKey() or loadError() changed.
    void loadStatusChanged();

private:
    void _loadCodes();
    void _setState(QList<AuthCode> codes);
    void _save();
    template <typename Change>
    void _changeEach(const QString& id, Change change);

    // The accounts of codes that present does not hold with the same id and secret.
    [[nodiscard]] static QList<AuthCode> _missingFrom(const QList<AuthCode>& codes,
                                                      const QList<AuthCode>& present);
    // The accounts under ids present does not use, numbered on after its largest sort order.
    [[nodiscard]] QList<AuthCode> _numberedAfter(const QList<AuthCode>& codes,
                                                 const QList<AuthCode>& present) const;
    int _addOneByOne(const QList<AuthCode>& codes, const QSet<QString>& existing);
    [[nodiscard]] QSet<QString> _ids() const;
    [[nodiscard]] std::optional<qint64> _largestSortOrder() const;
    // The account itself when its id is free, else a copy under a fresh id; either way the id
    // is then taken.
    [[nodiscard]] AuthCode _withUniqueId(const AuthCode& code, QSet<QString>& taken) const;

    AccountStore& _store;
    Clock _clock;
    QList<AuthCode> _state;
    QString _loadError;
    bool _waitingForKey = false;
};
