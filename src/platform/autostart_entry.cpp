/*
 * Writes or removes the autostart desktop entry in one folder; isEnabled counts the file's mere
 * presence as enabled.
 */
#include "platform/autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

AutostartEntry::AutostartEntry(QString folder)
    : _folder(std::move(folder)) {}

QString AutostartEntry::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString AutostartEntry::filePath() const {
    return _folder + QStringLiteral("/tamsel.desktop");
}

bool AutostartEntry::isEnabled() const {
    return QFile::exists(filePath());
}

bool AutostartEntry::setEnabled(bool enabled, const QString& program) const {
    // Disabling succeeds when there was no file to remove or when the removal worked.
    if (!enabled)
        return !QFile::exists(filePath()) || QFile::remove(filePath());
    if (!QDir().mkpath(_folder))
        return false;
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves any earlier entry as it was.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Exec must quote a path with spaces; the desktop entry format escapes quotes and
    // backslashes inside the quotes.
    QString quoted = program;
    // Backslashes are doubled before quotes are escaped, so the backslashes added in front of
    // quotes are not doubled again.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tamsel\n"
                                         "Comment=Two-factor authentication codes\n"
                                         "Exec=\"%1\"\n"
                                         "Icon=tamsel\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(quoted);
    file.write(entry.toUtf8());
    return file.commit();
}
