#pragma once

#include "domain/app_error.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QUrl>
#include <optional>
#include <variant>

// What a file dialog hands back, as a local path. Dialogs give a "file:" address, or in Qt 6.4 at
// times the plain path the user typed; anything else (a remote address) is not a local file.
class ChosenFile {
public:
    [[nodiscard]] static std::optional<QString> localPath(const QUrl& chosen);
    // The same for a file to write: a name typed without any ending gets `suffix` ("tmsl").
    [[nodiscard]] static std::optional<QString> pathToWrite(const QUrl& chosen,
                                                            const QString& suffix);
    // The chosen file's bytes, no more than one byte past the limit read. Throws AppError for a
    // file that is not local, cannot be read or is larger than `limit` ("The file is larger
    // than …").
    [[nodiscard]] static QByteArray read(const QUrl& chosen, qint64 limit);
    // What read() gives, or the error it threw.
    using Outcome = std::variant<QByteArray, AppError>;
    // read() on a worker thread: a large file, or one on a slow drive, would freeze the window.
    [[nodiscard]] static QFuture<Outcome> readLater(const QUrl& chosen, qint64 limit);
};
