#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class CodeClipboard;
class IdleLock;
class PreferenceStore;
class QJSEngine;
class QQmlEngine;

// The desktop preferences for QML: when copied codes leave the clipboard, when the application
// locks itself, whether it stays in the tray and whether it starts on login. Each is applied at
// once and stored in the preference file.
class DesktopSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // 0: never.
    Q_PROPERTY(
        int clipboardClearSeconds READ clipboardClearSeconds NOTIFY clipboardClearSecondsChanged)
    // 0: never.
    Q_PROPERTY(int autoLockMinutes READ autoLockMinutes NOTIFY autoLockMinutesChanged)
    Q_PROPERTY(bool keepRunningInTray READ keepRunningInTray NOTIFY keepRunningInTrayChanged)
    // Whether the desktop shows a tray icon at all; start-up tells once the icon exists.
    Q_PROPERTY(bool trayAvailable READ trayAvailable NOTIFY trayAvailableChanged)
    Q_PROPERTY(bool startOnLogin READ startOnLogin NOTIFY startOnLoginChanged)

public:
    DesktopSettings(PreferenceStore& preferences, CodeClipboard& clipboard, IdleLock& idleLock,
                    QObject* parent = nullptr);
    [[nodiscard]] static DesktopSettings* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] int clipboardClearSeconds() const;
    [[nodiscard]] int autoLockMinutes() const;
    [[nodiscard]] bool keepRunningInTray() const { return _keepRunningInTray; }
    [[nodiscard]] bool startOnLogin() const { return _startOnLogin; }
    [[nodiscard]] bool trayAvailable() const { return _trayAvailable; }
    void setTrayAvailable(bool available);

    // A value outside the offered choices is refused.
    Q_INVOKABLE void setClipboardClearSeconds(int seconds);
    Q_INVOKABLE void setAutoLockMinutes(int minutes);
    Q_INVOKABLE void setKeepRunningInTray(bool keep);
    Q_INVOKABLE void setStartOnLogin(bool start);

signals:
    void clipboardClearSecondsChanged();
    void autoLockMinutesChanged();
    void keepRunningInTrayChanged();
    void startOnLoginChanged();
    void trayAvailableChanged();

private:
    void _store(const char* key, qint64 value);

    PreferenceStore& _preferences;
    CodeClipboard& _clipboard;
    IdleLock& _idleLock;
    bool _keepRunningInTray = false;
    bool _startOnLogin = false;
    bool _trayAvailable = false;
};
