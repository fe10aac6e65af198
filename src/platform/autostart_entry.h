#pragma once

#include <QString>

// The desktop file that starts Tamsel when the user logs in, in the XDG autostart folder.
class AutostartEntry {
public:
    // folder is the user's autostart folder unless a test gives another.
    explicit AutostartEntry(QString folder = defaultFolder());

    [[nodiscard]] static QString defaultFolder();
    [[nodiscard]] QString filePath() const;
    [[nodiscard]] bool isEnabled() const;
    // Writes or removes the file; false when that failed.
    bool setEnabled(bool enabled, const QString& program) const;

private:
    QString _folder;
};
