#pragma once

#include "domain/auth_code.h"
#include "services/atomic_file_writer.h"
#include "services/backup_contents.h"
#include "services/category_store.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>

class QDateTime;

class EncryptionService;

// The backup file: what it holds, what it is called, writing it and reading it. Reading changes
// nothing; the caller decides what of the contents to keep.
class BackupFile {
public:
    using FileWriter = std::function<void(const QString& path, const QByteArray& bytes)>;

    // The categories go into every backup written.
    BackupFile(CategoryStore categories, const EncryptionService& encryption);

    // The plaintext every backup file holds: the accounts, then the stored custom categories
    // followed by the default category's label, as compact JSON.
    [[nodiscard]] QString payload(const QList<AuthCode>& codes) const;
    // "tamsel_backup_<local time, ':' replaced by '-'>.tmsl", microseconds only when not zero.
    [[nodiscard]] static QString fileName(const QDateTime& localTime, int microseconds = 0);

    // Encrypts the accounts and categories into `filePath` (none: the user cancelled the save
    // dialog) and reads the file back to check it opens with the password. Returns
    // {"encryptedData", "filePath", "alreadySaved"}; throws AppError, logged.
    QVariantMap write(const QList<AuthCode>& codes, const QString& password,
                      const std::optional<QString>& filePath) const;
    // How write() puts the file in place; atomic replacement unless a test says otherwise.
    void setFileWriter(FileWriter writer) { _fileWriter = std::move(writer); }

    // Opens a backup file's bytes with the password. Records and category entries that cannot be
    // read are left out and logged; a file that does not open throws BackupError, logged.
    [[nodiscard]] BackupContents read(const QString& password, const QByteArray& bytes) const;

private:
    [[nodiscard]] BackupContents _open(const QString& text, const QString& password) const;
    void _writeAndCheck(const QString& path, const QString& envelope, const QString& payload,
                        const QString& password) const;

    CategoryStore _categories;
    const EncryptionService& _encryption;
    FileWriter _fileWriter = AtomicFileWriter::write;
};
