/*
 * Puts the application in the desktop tray: an icon drawn in code, a context menu rebuilt from
 * TrayMenuModel each time it opens, and a click that shows or hides the window. Account entries in
 * the menu carry only the account id. When one is chosen, _copyCodeOf looks that id up in the
 * accounts model and hands its current code to CodeClipboard. setWindow makes this object the
 * window's event filter, so a close request becomes a hide while keepRunning is set and the icon
 * is visible. setKeepRunning also sets Qt's quit-on-last-window rule to match.
 */
#include "ui/tray_icon.h"

#include "platform/code_clipboard.h"
#include "state/auth_code_list_model.h"
#include "state/idle_lock.h"
#include "state/tray_menu_model.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWindow>

namespace {
// The accent colour's primary role, as in the window.
constexpr QRgb iconColor = 0xFF36618E;

// Drawn rather than shipped: one shape at the sizes trays ask for.
QIcon trayImage() {
    QIcon icon;
    // Each size gets its own pixmap, so QIcon can pick an exact match instead of scaling one
    // image. The corner radius and letter height scale with the size: 16 px gives a 4 px radius
    // and an 11 px letter (qRound of 11.2).
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(iconColor));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.25, size * 0.25);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(qRound(size * 0.7));
        painter.setFont(font);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("T"));
        // Painting must be finished before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
} // namespace

TrayIcon::TrayIcon(TrayMenuModel& menuModel, QAbstractItemModel& accounts, CodeClipboard& clipboard,
                   IdleLock& idleLock, QObject* parent)
    : QObject(parent)
    , _menuModel(menuModel)
    , _accounts(accounts)
    , _clipboard(clipboard)
    , _idleLock(idleLock)
    , _menu(std::make_unique<QMenu>())
    , _icon(std::make_unique<QSystemTrayIcon>(trayImage())) {
    _icon->setToolTip(QStringLiteral("Tamsel"));
    // setContextMenu does not take ownership, so the menu lives as long as _menu does.
    _icon->setContextMenu(_menu.get());
    // Filled when it opens, so it names accounts only while the application is unlocked.
    connect(_menu.get(), &QMenu::aboutToShow, this, &TrayIcon::_fillMenu);
    // Filled once at construction as well, so the menu has entries before its first aboutToShow.
    _fillMenu();
    connect(_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a plain click toggles the window; other reasons, such as DoubleClick or
                // Context, do nothing here.
                if (reason == QSystemTrayIcon::Trigger)
                    toggleWindow();
            });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setWindow(QWindow* window) {
    // Stops watching the previous window first, so only one window at a time has its close turned
    // into a hide. _window is a QPointer, so a window that has been destroyed reads as null here.
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (_window)
        _window->installEventFilter(this);
}

void TrayIcon::setKeepRunning(bool keep) {
    // The flag is read by eventFilter on each close. The quit rule below reads the icon's
    // visibility only now, and setVisible does not revisit it, so show the icon before calling
    // this.
    _keepRunning = keep;
    // Hidden in the tray, the window is the last one; closing a menu must not end the program.
    QGuiApplication::setQuitOnLastWindowClosed(!(keep && _icon->isVisible()));
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    // A close becomes a hide only when all four conditions hold; otherwise it goes on to the base
    // filter and proceeds normally.
    if (watched == _window && event->type() == QEvent::Close && _keepRunning &&
        _icon->isVisible()) {
        // Ignoring the event keeps the window open, and returning true stops the event from
        // reaching it.
        event->ignore();
        _window->hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TrayIcon::setVisible(bool visible) {
    _icon->setVisible(visible);
}

bool TrayIcon::isVisible() const {
    return _icon->isVisible();
}

void TrayIcon::toggleWindow() {
    if (!_window)
        return;
    // A minimized window counts as hidden, so a click brings it back instead of hiding it.
    if (_window->isVisible() && !(_window->windowStates() & Qt::WindowMinimized)) {
        _window->hide();
        return;
    }
    // Clears only the minimized flag, keeping others such as maximized, then brings the window up
    // with keyboard focus.
    _window->setWindowStates(_window->windowStates() & ~Qt::WindowMinimized);
    _window->show();
    _window->raise();
    _window->requestActivate();
}

void TrayIcon::_fillMenu() {
    // Rebuilt from scratch on every open; clear also deletes the actions added by the previous
    // fill.
    _menu->clear();
    // The first entry's text follows the window's state at the moment the menu opens.
    const bool shown = _window && _window->isVisible();
    _menu->addAction(shown ? tr("Hide Window") : tr("Show Window"), this, &TrayIcon::toggleWindow);
    // Account entries and their closing separator appear only when the model has rows.
    if (_menuModel.rowCount() > 0) {
        for (int row = 0; row < _menuModel.rowCount(); ++row) {
            const QModelIndex index = _menuModel.index(row);
            const QString label = index.data(TrayMenuModel::LabelRole).toString();
            // Heading rows become section titles with no action; every other row is treated as an
            // account.
            if (index.data(TrayMenuModel::KindRole).toInt() == TrayMenuModel::CategoryHeading) {
                _menu->addSection(label);
                continue;
            }
            const QString id = index.data(TrayMenuModel::AccountIdRole).toString();
            // Captures the id by value, not the row, so the entry still copies the right code if
            // the accounts model's rows move before it is chosen.
            _menu->addAction(label, this, [this, id] { _copyCodeOf(id); });
        }
        _menu->addSeparator();
    }
    QAction* lock = _menu->addAction(tr("Lock"), &_idleLock, &IdleLock::lockNow);
    // Lock stays listed but is greyed out while the application is already locked.
    lock->setEnabled(!_menuModel.locked());
    _menu->addAction(tr("Quit"), QCoreApplication::instance(), &QCoreApplication::quit);
}

void TrayIcon::_copyCodeOf(const QString& id) {
    // Linear search by IdRole in column 0; if no row has the id, nothing is copied and nothing is
    // reported.
    for (int row = 0; row < _accounts.rowCount(); ++row) {
        const QModelIndex index = _accounts.index(row, 0);
        if (index.data(AuthCodeListModel::IdRole).toString() == id) {
            _clipboard.copy(index.data(AuthCodeListModel::CurrentCodeRole).toString());
            return;
        }
    }
}
