#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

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
};
