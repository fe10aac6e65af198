/*
 * Turns what file dialogs return into local paths and reads chosen files under a byte limit.
 * localPath() accepts a "file:" address or a bare absolute path, and pathToWrite() adds a missing
 * ending on top of it. read() builds on localPath() to open the file and refuses anything over the
 * limit. readLater() runs read() on a worker thread and returns an AppError as a value instead of
 * throwing it.
 */
#include "ui/chosen_file.h"

#include "domain/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

std::optional<QString> ChosenFile::localPath(const QUrl& chosen) {
    if (chosen.isLocalFile())
        return chosen.toLocalFile();
    // No scheme and an absolute path is the plain typed path some dialogs return, while a relative
    // path or any other scheme gives no path.
    if (chosen.scheme().isEmpty() && QDir::isAbsolutePath(chosen.path()))
        return chosen.path();
    return std::nullopt;
}

std::optional<QString> ChosenFile::pathToWrite(const QUrl& chosen, const QString& suffix) {
    std::optional<QString> path = localPath(chosen);
    // Only a missing ending is added, so "codes" becomes "codes.tmsl" while "codes.bak" stays as
    // it is.
    if (path && QFileInfo(*path).suffix().isEmpty())
        *path += u'.' + suffix;
    return path;
}

// Only what the user chose to read: the chosen file, no more than one byte past the limit.
QByteArray ChosenFile::read(const QUrl& file, qint64 limit) {
    const std::optional<QString> path = localPath(file);
    if (!path)
        throw AppError(QStringLiteral("The chosen file is not a local file"));
    QFile input(*path);
    if (!input.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("The file could not be opened: ") + input.errorString());
    // A size known up front that is over the limit is refused before any byte is read.
    if (input.size() > limit)
        throw AppError(QStringLiteral("The file is larger than %1 bytes").arg(limit));
    // The size of some files (pipes, special files) is not known before reading.
    QByteArray bytes = input.read(limit + 1);
    // Reading limit + 1 tells the two cases apart. With a limit of 1000, a 1000-byte stream gives
    // 1000 bytes and passes, while a larger one gives 1001 and is refused.
    if (bytes.size() > limit)
        throw AppError(QStringLiteral("The file is larger than %1 bytes").arg(limit));
    if (input.error() != QFileDevice::NoError)
        throw AppError(QStringLiteral("The file could not be read: ") + input.errorString());
    return bytes;
}

QFuture<ChosenFile::Outcome> ChosenFile::readLater(const QUrl& chosen, qint64 limit) {
    // chosen and limit are captured by value because the worker may run after the call has
    // returned, and only AppError becomes an Outcome.
    return QtConcurrent::run([chosen, limit]() -> Outcome {
        try {
            return read(chosen, limit);
        } catch (const AppError& error) {
            return error;
        }
    });
}
