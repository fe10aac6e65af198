#pragma once

#include "domain/auth_code.h"
#include "services/backup_contents.h"
#include "services/backup_error.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <exception>

class AuthCodesController;
class BackupFile;
class CategoriesController;
class CategoryStore;

// One import of a backup file, from the password to its outcome: reads and decrypts the file,
// lets the user choose a category for the accounts where that applies, adds the accounts whose id
// is new together with the file's categories and tells how it ended. How each step is
// shown is up to whoever listens; the flow ends silently when it is destroyed half-way.
class ImportFlow : public QObject {
    Q_OBJECT
    // Whether the password dialog that started the import is still open. The flow reports its
    // outcome and offers the category choice only while it is; without it the accounts are still
    // added.
    Q_PROPERTY(bool attended READ isAttended WRITE setAttended NOTIFY attendedChanged)

public:
    // Files smaller than this hold no categories worth offering to reassign: their accounts are
    // added as they are.
    static constexpr qsizetype categoryChoiceMinBytes = 10000;

    enum class Severity { Warning, Failure };
    Q_ENUM(Severity)

    ImportFlow(BackupFile& backup, CategoryStore& categoryStore, CategoriesController& categories,
               AuthCodesController& codes, QObject* parent = nullptr);

    [[nodiscard]] bool isAttended() const { return _attended; }
    void setAttended(bool attended);

    // Runs the import up to its outcome, or up to the category choice; the file is opened on a
    // worker thread and the outcome comes later. Never throws.
    void start(const QString& password, const QByteArray& bytes);

    // How many of the file's accounts were left out because their secret is not valid Base32.
    [[nodiscard]] int invalidSecrets() const { return _invalidSecrets; }

    // What the user reads about an import that failed for this reason.
    [[nodiscard]] static QString messageFor(BackupError::Kind kind);

public slots: // NOLINT(readability-redundant-access-specifiers): "slots" marks the answer for Qt
    // The answer to categoryChoiceNeeded(): the accounts offered, each in the category the user
    // chose for it. Only the first answer counts.
    void chooseCategories(const QList<AuthCode>& accounts);

signals:
    void attendedChanged();
    // The file's accounts may be moved into another category before they are added; the flow
    // waits for chooseCategories().
    void categoryChoiceNeeded(const QList<AuthCode>& accounts);
    // `added` accounts had an id no account had before. `hasCustomCategories`: some of the file's
    // accounts lie outside the predefined category.
    void finished(int added, bool hasCustomCategories);
    // Nothing was added; `message` is what the user reads.
    void failed(const QString& message, ImportFlow::Severity severity);

private:
    // The file's contents, or why it could not be read.
    struct Opened {
        BackupContents contents;
        std::exception_ptr failure;
    };

    void _add(const Opened& opened, qsizetype fileSize);
    void _chooseOrAdd(const QList<AuthCode>& codes, qsizetype fileSize);
    // Adds the accounts and the file's categories as one change; returns how many were added.
    int _commit(const QList<AuthCode>& accounts);
    void _fail(const QString& errorText, BackupError::Kind kind);

    BackupFile& _backup;
    CategoryStore& _categoryStore;
    CategoriesController& _categories;
    AuthCodesController& _codes;
    bool _attended = true;
    bool _awaitingChoice = false;
    bool _hasCustomCategories = false;
    int _invalidSecrets = 0;
    // What the open file holds, kept until its accounts are added.
    BackupContents _contents;
};
