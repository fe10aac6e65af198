#include "ui/chosen_file.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> ChosenFile::localPath(const QUrl& chosen) {
    if (chosen.isLocalFile())
        return chosen.toLocalFile();
    if (chosen.scheme().isEmpty() && QDir::isAbsolutePath(chosen.path()))
        return chosen.path();
    return std::nullopt;
}

std::optional<QString> ChosenFile::pathToWrite(const QUrl& chosen, const QString& suffix) {
    std::optional<QString> path = localPath(chosen);
    if (path && QFileInfo(*path).suffix().isEmpty())
        *path += u'.' + suffix;
    return path;
}
