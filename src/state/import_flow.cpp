/*
 * Runs one backup import. start() reads the file on a worker thread, and the result returns on
 * this object's thread to _add(), which either reports an empty file or keeps the contents and
 * hands the accounts to _chooseOrAdd(). That step adds them at once, or emits categoryChoiceNeeded
 * and waits for chooseCategories(). Both paths end in _commit(), which stores the accounts, then
 * the categories. Errors in any step reach _fail(), and only an attended flow emits an outcome.
 */
#include "state/import_flow.h"

#include "domain/error_text.h"
#include "domain/imported_codes.h"
#include "services/backup_contents.h"
#include "services/backup_file.h"
#include "services/category_store.h"
#include "services/log_categories.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>

namespace {

void log(const QString& line) {
    qCDebug(lcStore).noquote() << line;
}

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

ImportFlow::ImportFlow(BackupFile& backup, CategoryStore& categoryStore,
                       CategoriesController& categories, AuthCodesController& codes,
                       QObject* parent)
    : QObject(parent)
    , _backup(backup)
    , _categoryStore(categoryStore)
    , _categories(categories)
    , _codes(codes) {}

void ImportFlow::setAttended(bool attended) {
    if (_attended == attended)
        return;
    _attended = attended;
    emit attendedChanged();
}

// Other shares the generic text returned after the switch.
QString ImportFlow::messageFor(BackupError::Kind kind) {
    switch (kind) {
    case BackupError::Kind::WrongPassword:
        return QStringLiteral("Invalid password or corrupted file");
    case BackupError::Kind::DamagedFile:
        return QStringLiteral("Corrupted or invalid backup file format");
    case BackupError::Kind::BadEncoding:
        return QStringLiteral("File encoding error - the file may be corrupted");
    case BackupError::Kind::EmptyFile:
        return QStringLiteral("The file is empty");
    case BackupError::Kind::NotABackup:
        return QStringLiteral("This file is not a Tamsel backup");
    case BackupError::Kind::Truncated:
        return QStringLiteral("The backup file is incomplete: it may have been cut off while "
                              "copying");
    case BackupError::Kind::Other:
        break;
    }
    return QStringLiteral("Failed to import codes");
}

void ImportFlow::start(const QString& password, const QByteArray& bytes) {
    log(QStringLiteral("Starting importCodesWithUI with %1 bytes").arg(bytes.size()));
    if (_codes.waitingForKey()) {
        // The accounts could not be stored, nor merged with the ones the keyring still hides.
        if (_attended)
            emit failed(QStringLiteral("Your keyring is locked: unlock it, then import again"),
                        Severity::Failure);
        return;
    }
    // Decrypting and parsing a large file would freeze the window: it runs on a worker thread.
    // The reader keeps no state between calls, and lives as long as the application.
    const BackupFile& backup = _backup;
    // Password and bytes are captured by value, so the worker does not depend on the caller's
    // arguments; the reader is captured by reference. Any exception is caught into Opened.failure,
    // so it crosses back to this thread instead of escaping the worker.
    QtConcurrent::run([&backup, password, bytes] {
        Opened opened;
        try {
            opened.contents = backup.read(password, bytes);
        } catch (...) {
            log(QStringLiteral("Import error: ") + currentErrorText());
            opened.failure = std::current_exception();
        }
        return opened;
    }).then(this, [this, fileSize = bytes.size()](const Opened& opened) {
        _add(opened, fileSize);
    });
}

void ImportFlow::_add(const Opened& opened, qsizetype fileSize) {
    try {
        // Rethrowing sends a worker failure through the same catch clauses as one raised here.
        if (opened.failure)
            std::rethrow_exception(opened.failure);
        const BackupContents& contents = opened.contents;
        // Set even for an empty file, so invalidSecrets() answers for the file last opened.
        _invalidSecrets = contents.invalidSecrets;
        if (contents.codes.isEmpty()) {
            // An import that adds nothing stores nothing, not even the file's categories.
            log(QStringLiteral("Successfully imported 0 codes from backup"));
            // With 3 invalid secrets the user reads that 3 were skipped; with none, that the file
            // had no codes.
            if (_attended)
                emit failed(_invalidSecrets > 0
                                ? QStringLiteral("No account could be imported: %1 skipped for "
                                                 "an invalid secret")
                                      .arg(_invalidSecrets)
                                : QStringLiteral("No codes found in the backup file"),
                            Severity::Warning);
            return;
        }
        log(QStringLiteral("Successfully imported %1 codes from backup")
                .arg(contents.codes.size()));
        // Nothing of the file is stored before its accounts are: the categories wait for them.
        _contents = contents;
        _chooseOrAdd(contents.codes, fileSize);
    } catch (const BackupError& error) {
        _fail(error.text(), error.kind());
    } catch (...) {
        const QString text = currentErrorText();
        // Without a BackupError, the kind is derived from the error text.
        _fail(text, BackupError::kindOf(text));
    }
}

void ImportFlow::_chooseOrAdd(const QList<AuthCode>& codes, qsizetype fileSize) {
    try {
        _hasCustomCategories = ImportedCodes::outsideDefault(codes) > 0;
        log(QStringLiteral("Backup has non-default categories: ") + boolText(_hasCustomCategories));
        // Example: a 9000-byte file is below 10000 and is added directly, even with custom
        // categories.
        const bool smallFile = fileSize < categoryChoiceMinBytes;
        log(QStringLiteral("Using legacy format detection: %1 (%2 bytes)")
                .arg(boolText(smallFile))
                .arg(fileSize));
        // The choice is offered only when all three hold: custom categories, an attended flow, and
        // a file of at least 10000 bytes.
        if (!_hasCustomCategories || !_attended || smallFile) {
            log(QStringLiteral("Direct import without category dialog - adding %1 codes")
                    .arg(codes.size()));
            const int added = _commit(codes);
            log(QStringLiteral("Added %1 codes directly").arg(added));
            if (_attended)
                emit finished(added, _hasCustomCategories);
            return;
        }
        // Set before emitting, so an answer given from a directly connected slot is already
        // accepted.
        _awaitingChoice = true;
        emit categoryChoiceNeeded(codes);
    } catch (...) {
        const QString text = currentErrorText();
        _fail(text, BackupError::kindOf(text));
    }
}

void ImportFlow::chooseCategories(const QList<AuthCode>& accounts) {
    // Ignores an answer when no choice is pending, and any second answer, since the first clears
    // the flag.
    if (!_awaitingChoice)
        return;
    _awaitingChoice = false;
    const int added = _commit(accounts);
    emit finished(added, _hasCustomCategories);
}

int ImportFlow::_commit(const QList<AuthCode>& accounts) {
    // The accounts reach the preference store at once and the categories follow in the same
    // turn: the file gets both in one write, or neither.
    const int added = _codes.addImportedCodes(accounts);
    _categoryStore.mergeImported(_contents);
    log(QStringLiteral("Categories refreshed from storage"));
    // The refresh is not awaited: its failure is only logged, and the returned count does not
    // depend on it.
    _categories.refreshCategories().onFailed(this, [](const std::exception& error) {
        log(QStringLiteral("Import error: ") + errorText(error));
    });
    return added;
}

void ImportFlow::_fail(const QString& errorText, BackupError::Kind kind) {
    log(QStringLiteral("Import error: ") + errorText);
    // The log keeps the raw error text; the user gets the fixed text for its kind.
    if (_attended)
        emit failed(messageFor(kind), Severity::Failure);
}
