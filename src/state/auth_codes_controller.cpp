/*
 * Keeps the list of accounts in `_state`, loaded from the `AccountStore` when constructed. Each
 * edit copies the list, changes the copy and hands it to `_setState`, which emits `stateChanged`
 * and `accountsEdited` and then saves. When the load fails because the key is unavailable,
 * `_waitingForKey` refuses edits and set-aside restores until `retryLoad`, called on the store's
 * `keyMayBeAvailable`, loads again. `showRefreshedCodes` replaces the list without saving, and the
 * import and restore paths give clashing ids fresh ones and number new accounts after the largest
 * sort order.
 */
#include "state/auth_codes_controller.h"

#include "domain/app_error.h"
#include "domain/error_text.h"
#include "domain/type_error.h"
#include "services/account_store.h"
#include "services/key_unavailable_error.h"
#include "services/log_categories.h"

#include <QPointer>
#include <algorithm>
#include <exception>
#include <utility>

namespace {

void log(const QString& line) {
    qCDebug(lcStore).noquote() << line;
}

} // namespace

AuthCodesController::AuthCodesController(AccountStore& store, Clock clock, QObject* parent)
    : QObject(parent)
    , _store(store)
    , _clock(std::move(clock)) {
    _loadCodes();
    connect(&_store, &AccountStore::keyMayBeAvailable, this, &AuthCodesController::retryLoad);
}

void AuthCodesController::_loadCodes() {
    // Both are reset, so a retry that succeeds leaves no earlier error or waiting flag behind.
    _loadError.clear();
    _waitingForKey = false;
    try {
        _state = _store.loadCodes();
        // A list kept in the clear, as older versions kept it, is sealed at once; a sealed one is
        // written again only when the user changes something.
        if (_store.isStoredInTheClear())
            _save();
    } catch (const KeyUnavailableError& error) {
        // Only this error sets the waiting state; after the other failures edits are accepted, and
        // `_state` keeps whatever it held before, since the assignment never ran.
        _waitingForKey = true;
        _loadError = error.text();
    } catch (const AppError& error) {
        _loadError = error.text();
    } catch (const std::exception& error) {
        _loadError = QString::fromUtf8(error.what());
    }
    if (!_loadError.isEmpty())
        qCDebug(lcStore).noquote() << "Error loading codes: " + _loadError;
}

void AuthCodesController::retryLoad() {
    // A key signal that arrives while nothing is waiting is ignored.
    if (!_waitingForKey)
        return;
    _store.askForKeyAgain();
    _loadCodes();
    // Both signals go out after every retry, whether it succeeded or not, so listeners read either
    // the new list or the new error.
    emit loadStatusChanged();
    emit stateChanged();
}

AuthCodesController::Restored AuthCodesController::restoreSetAside() {
    // While the key is missing nothing is restored: zero accounts, with the load error as the
    // failure.
    if (_waitingForKey)
        return {0, _loadError};
    _store.askForKeyAgain();
    Restored restored;
    // Work is done on a copy, so `_state` changes only once, after every set-aside list has been
    // tried.
    QList<AuthCode> codes = _state;
    QStringList merged;
    for (const QString& key : _store.setAsideKeys()) {
        try {
            // The check runs against `codes`, which already holds the lists merged so far, so an
            // account found in two set-aside lists is added once.
            const QList<AuthCode> missing = _missingFrom(_store.readSetAside(key), codes);
            codes += _numberedAfter(missing, codes);
            restored.accounts += static_cast<int>(missing.size());
            merged.append(key);
        } catch (const AppError& error) {
            restored.failure = error.message();
        } catch (...) {
            restored.failure = currentErrorText();
        }
    }
    // Nothing merged means no change, no signal and no save.
    if (merged.isEmpty())
        return restored;
    _state = std::move(codes);
    emit stateChanged();
    emit accountsEdited();
    // Each list is forgotten only once the list holding its accounts is in the file.
    _store.saveCodes(_state)
        .then([store = QPointer<AccountStore>(&_store), merged] {
            for (const QString& key : merged) {
                if (store)
                    store->dropSetAside(key);
            }
        })
        .onFailed([](const AppError& error) {
            qCDebug(lcStore).noquote() << "Error saving codes: " + error.text();
        });
    return restored;
}

// Only an equal id with an equal secret counts as present; the same id with a different secret is
// missing, and `_numberedAfter` gives it a fresh id.
QList<AuthCode> AuthCodesController::_missingFrom(const QList<AuthCode>& codes,
                                                  const QList<AuthCode>& present) {
    QList<AuthCode> missing;
    for (const AuthCode& code : codes) {
        const bool known = std::ranges::any_of(present, [&](const AuthCode& kept) {
            return kept.id() == code.id() && kept.secret() == code.secret();
        });
        if (!known)
            missing.append(code);
    }
    return missing;
}

QList<AuthCode> AuthCodesController::_numberedAfter(const QList<AuthCode>& codes,
                                                    const QList<AuthCode>& present) const {
    QSet<QString> taken;
    for (const AuthCode& code : present)
        taken.insert(code.id());
    // With a largest sort order of 7, three restored accounts get 8, 9 and 10; an empty list
    // starts them at 1.
    const auto largest = std::ranges::max_element(present, {}, &AuthCode::sortOrder);
    const qint64 base = largest == present.cend() ? 0 : largest->sortOrder();
    QList<AuthCode> numbered;
    for (qsizetype i = 0; i < codes.size(); ++i)
        numbered.append(_withUniqueId(codes[i], taken).copyWith({.sortOrder = base + i + 1}));
    return numbered;
}

void AuthCodesController::_setState(QList<AuthCode> codes) {
    // While the stored list is unread, no edit reaches `_state` and nothing is saved.
    if (_waitingForKey) {
        log(QStringLiteral("Change refused: the stored accounts are waiting for their key"));
        return;
    }
    // The state and signals come first, and the save follows, so views update without waiting for
    // the write.
    _state = std::move(codes);
    emit stateChanged();
    emit accountsEdited();
    _save();
}

void AuthCodesController::_save() {
    // No context object: the save may finish after the controller is gone, and a continuation
    // bound to a destroyed object aborts.
    _store.saveCodes(_state).onFailed([](const AppError& error) {
        qCDebug(lcStore).noquote() << "Error saving codes: " + error.text();
    });
}

// A refresh of the shown codes is neither an edit nor saved, so `accountsEdited` is not emitted.
void AuthCodesController::showRefreshedCodes(QList<AuthCode> codes) {
    _state = std::move(codes);
    emit stateChanged();
}

void AuthCodesController::addCode(const AuthCode& code) {
    // Stored numbers may be negative, so the largest is taken from the list itself.
    const auto largest = std::ranges::max_element(std::as_const(_state), {}, &AuthCode::sortOrder);
    // Sort orders -3 and 5 give 6; an empty list gives 1.
    const qint64 next = largest == _state.cend() ? 1 : largest->sortOrder() + 1;
    QList<AuthCode> codes = _state;
    codes.append(code.copyWith({.sortOrder = next}));
    _setState(std::move(codes));
}

// Every account with the id is changed. An id that matches nothing still goes through `_setState`,
// which emits and saves the unchanged list.
template <typename Change>
void AuthCodesController::_changeEach(const QString& id, Change change) {
    QList<AuthCode> codes = _state;
    for (AuthCode& code : codes) {
        if (code.id() == id)
            code = change(code);
    }
    _setState(std::move(codes));
}

void AuthCodesController::updateCode(const AuthCode& code) {
    // The whole record is replaced, sort order included.
    _changeEach(code.id(), [&](const AuthCode&) { return code; });
}

void AuthCodesController::updateCodeColor(const QString& id, quint32 color) {
    _changeEach(id, [&](const AuthCode& code) { return code.copyWith({.color = color}); });
}

void AuthCodesController::deleteCode(const QString& id) {
    QList<AuthCode> codes = _state;
    codes.removeIf([&](const AuthCode& code) { return code.id() == id; });
    _setState(std::move(codes));
}

void AuthCodesController::deleteAllCodes() {
    _setState({});
}

void AuthCodesController::reorderCodes(int oldIndex, int newIndex) {
    QList<AuthCode> codes = _state;
    const AuthCode moved = codes.takeAt(oldIndex);
    // `newIndex` counts positions before the removal. With A B C D E, moving index 1 to 4 takes
    // out B and inserts it at 3, which gives A C D B E.
    codes.insert(oldIndex < newIndex ? newIndex - 1 : newIndex, moved);
    // Every account is renumbered from 0, so sort orders follow positions exactly.
    for (qsizetype position = 0; position < codes.size(); ++position)
        codes[position] = codes[position].copyWith({.sortOrder = position});
    _setState(std::move(codes));
}

int AuthCodesController::addImportedCodes(const QList<AuthCode>& codes) {
    if (codes.isEmpty()) {
        log(QStringLiteral("No codes to import - empty list provided"));
        // An empty import returns 0 without asking the store to write.
        return 0;
    }
    // Only accounts that were there before the import count as duplicates: two records with one
    // id in the same file are both added, the second under a fresh id.
    const QSet<QString> existing = _ids();
    try {
        log(QStringLiteral("Starting to add %1 imported codes").arg(codes.size()));
        log(QStringLiteral("Found %1 existing codes").arg(existing.size()));
        QList<AuthCode> fresh;
        for (const AuthCode& code : codes) {
            if (!existing.contains(code.id()))
                fresh.append(code);
        }
        log(QStringLiteral("After filtering duplicates, adding %1 new codes").arg(fresh.size()));
        // At most three sample accounts are logged.
        for (qsizetype i = 0; i < std::min<qsizetype>(3, fresh.size()); ++i) {
            log(QStringLiteral("Sample code %1: %2 (category: %3)")
                    .arg(i)
                    .arg(fresh[i].name(), fresh[i].category().id()));
        }
        if (fresh.isEmpty()) {
            log(QStringLiteral("No new codes to add after filtering duplicates"));
        } else {
            log(QStringLiteral("Adding %1 codes to state").arg(fresh.size()));
            // `addCodes` catches all its own errors, so a failure inside it does not reach the
            // fallback below.
            addCodes(fresh);
            log(QStringLiteral("State now contains %1 codes").arg(_state.size()));
        }
        // It is reached whether or not any account was added.
        _store.writePendingNow();
        return static_cast<int>(fresh.size());
    } catch (const TypeError& error) {
        log(QStringLiteral("Error in _addImportedCodes: ") + error.text());
        log(QStringLiteral("Type error during code import"));
        // The fallback goes through the full import list again, one `addCode` per account, each
        // inside its own `try`.
        return _addOneByOne(codes, existing);
    } catch (...) {
        log(QStringLiteral("Error in _addImportedCodes: ") + currentErrorText());
        return _addOneByOne(codes, existing);
    }
}

int AuthCodesController::_addOneByOne(const QList<AuthCode>& codes, const QSet<QString>& existing) {
    int added = 0;
    for (const AuthCode& code : codes) {
        if (existing.contains(code.id()))
            continue;
        try {
            // The ids are rebuilt for each account, because every `addCode` has changed `_state`
            // and its new id must count as taken.
            QSet<QString> taken = _ids();
            addCode(_withUniqueId(code, taken));
            ++added;
        } catch (...) {
            log(QStringLiteral("Error adding individual code %1: %2")
                    .arg(code.name(), currentErrorText()));
        }
    }
    log(QStringLiteral("Managed to add %1 codes individually despite error").arg(added));
    _store.writePendingNow();
    return added;
}

void AuthCodesController::addCodes(const QList<AuthCode>& codes) {
    try {
        if (codes.isEmpty()) {
            log(QStringLiteral("No codes to add - empty list provided to addCodes"));
            return;
        }
        log(QStringLiteral("Adding %1 codes to state with %2 existing codes")
                .arg(codes.size())
                .arg(_state.size()));
        qint64 base = 0;
        try {
            // An empty list gives 0, so the first added account gets 1.
            base = _largestSortOrder().value_or(0);
            log(QStringLiteral("Current max sort order: %1").arg(base));
        } catch (...) {
            log(QStringLiteral("Error finding max sort order: %1, defaulting to 0")
                    .arg(currentErrorText()));
            base = 0;
        }
        QSet<QString> taken = _ids();
        QList<AuthCode> added;
        added.reserve(codes.size());
        for (qsizetype i = 0; i < codes.size(); ++i) {
            try {
                // With a base of 10, the accounts get 11, 12, 13 and so on, in import order.
                added.append(_withUniqueId(codes[i], taken).copyWith({.sortOrder = base + i + 1}));
            } catch (...) {
                log(QStringLiteral("Error processing code at index %1: %2")
                        .arg(i)
                        .arg(currentErrorText()));
                // An account that failed here is kept as it came, with its own id and sort order.
                added.append(codes[i]);
            }
        }
        log(QStringLiteral("Updated state will contain %1 codes")
                .arg(_state.size() + added.size()));
        try {
            // A single `_setState` sends one pair of signals and one save for the whole batch.
            _setState(_state + added);
        } catch (...) {
            log(QStringLiteral("Error updating state with new codes: ") + currentErrorText());
            // Each account then gets its own `_setState`, so the signals and the save repeat once
            // per account.
            for (const AuthCode& code : std::as_const(added)) {
                try {
                    _setState(_state + QList<AuthCode>{code});
                } catch (...) {
                    log(QStringLiteral("Error adding individual code: ") + currentErrorText());
                }
            }
        }
        log(QStringLiteral("After addCodes, state contains %1 codes").arg(_state.size()));
    } catch (...) {
        log(QStringLiteral("Unexpected error in addCodes: ") + currentErrorText());
    }
}

QSet<QString> AuthCodesController::_ids() const {
    QSet<QString> ids;
    for (const AuthCode& code : _state)
        ids.insert(code.id());
    return ids;
}

// An empty list gives no value, leaving each caller to choose its own default.
std::optional<qint64> AuthCodesController::_largestSortOrder() const {
    const auto largest = std::ranges::max_element(_state, {}, &AuthCode::sortOrder);
    if (largest == _state.cend())
        return std::nullopt;
    return largest->sortOrder();
}

AuthCode AuthCodesController::_withUniqueId(const AuthCode& code, QSet<QString>& taken) const {
    // A free id is kept and reserved, so a later account with the same id gets a fresh one.
    if (!taken.contains(code.id())) {
        taken.insert(code.id());
        return code;
    }
    // New ids are creation times in milliseconds, as for accounts added by hand.
    qint64 candidate = _clock();
    // The count goes up from the clock's value until it finds an id not taken: with t taken, the
    // id is t+1.
    while (taken.contains(QString::number(candidate)))
        ++candidate;
    const QString id = QString::number(candidate);
    taken.insert(id);
    // Every field but the id is copied, sort order included; callers that number accounts set it
    // afterwards.
    return {id,
            code.name(),
            code.secret(),
            code.currentCode(),
            code.validUntil(),
            code.color(),
            code.sortOrder(),
            code.category(),
            code.customIconUrl(),
            code.predefinedIcon(),
            code.parameters()};
}
