#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class CodeClipboard;
class IdleLock;
class QAbstractItemModel;
class QMenu;
class QSystemTrayIcon;
class QWindow;
class TrayMenuModel;

// The icon in the desktop's tray, where it has one: show or hide the window, copy a code of an
// account (only while unlocked: the menu is built from TrayMenuModel when it opens), lock, quit;
// and, when asked to, it keeps the program running after the window is closed.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // accounts holds the current codes (the roles of AuthCodeListModel).
    TrayIcon(TrayMenuModel& menuModel, QAbstractItemModel& accounts, CodeClipboard& clipboard,
             IdleLock& idleLock, QObject* parent = nullptr);
    ~TrayIcon() override;

    [[nodiscard]] static bool isAvailable();
    // Its close button hides it instead of ending the program while keepRunning is set.
    void setWindow(QWindow* window);
    void setKeepRunning(bool keep);
    void setVisible(bool visible);
    [[nodiscard]] bool isVisible() const;

    // Shows the window on top with the keyboard, or hides it.
    void toggleWindow();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _fillMenu();
    void _copyCodeOf(const QString& id);

    TrayMenuModel& _menuModel;
    QAbstractItemModel& _accounts;
    CodeClipboard& _clipboard;
    IdleLock& _idleLock;
    QPointer<QWindow> _window;
    bool _keepRunning = false;
    std::unique_ptr<QMenu> _menu;
    std::unique_ptr<QSystemTrayIcon> _icon;
};
