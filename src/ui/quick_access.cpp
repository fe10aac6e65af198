/*
 * Connects the global shortcut, the main window and the search request for quick access to codes.
 * The constructor loads the stored shortcut and sends its activation to bringToFront(true).
 * bringToFront sets a pending search flag, and the screens clear it through takeSearchRequest.
 * copyFirstAndHide then copies the top search result and hides the window.
 */
#include "ui/quick_access.h"

#include "domain/app_error.h"
#include "platform/code_clipboard.h"
#include "services/log_categories.h"
#include "services/preference_keys.h"
#include "services/preference_store.h"
#include "services/stored_preference.h"
#include "state/auth_code_list_model.h"
#include "ui/application.h"

#include <QAbstractItemModel>
#include <QKeySequence>
#include <QWindow>
#include <utility>

QuickAccess::QuickAccess(PreferenceStore& preferences, CodeClipboard& clipboard, QObject* parent)
    : QObject(parent)
    , _preferences(preferences)
    , _clipboard(clipboard) {
    // Uses the saved combination, or the default when none is stored.
    const QString stored = StoredPreference::readString(
                               preferences, QString::fromLatin1(PreferenceKeys::globalShortcut))
                               .value_or(QString::fromLatin1(defaultShortcut));
    _globalShortcut.setShortcut(QKeySequence::fromString(stored, QKeySequence::PortableText));
    connect(&_globalShortcut, &GlobalShortcut::activated, this, [this] { bringToFront(true); });
    // A change in whether the shortcut is held is sent as shortcutChanged, which also drives
    // shortcutActive.
    connect(&_globalShortcut, &GlobalShortcut::activeChanged, this, &QuickAccess::shortcutChanged);
}

QString QuickAccess::shortcut() const {
    return _globalShortcut.shortcut().toString(QKeySequence::PortableText);
}

bool QuickAccess::shortcutSupported() const {
    return _globalShortcut.isSupported();
}

void QuickAccess::setWindow(QWindow* window) {
    _window = window;
    // A request the user walked away from (the window hidden again) is not served later.
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            _searchPending = false;
    });
}

void QuickAccess::bringToFront(bool search) {
    if (_window) {
        // Only the minimized flag is cleared, so a maximized or full-screen window comes back that
        // way.
        _window->setWindowStates(_window->windowStates() & ~Qt::WindowMinimized);
        _window->show();
        _window->raise();
        _window->requestActivate();
    }
    if (search) {
        // The flag is set before the signal, so a screen that reacts at once can take the request.
        _searchPending = true;
        emit searchRequested();
    }
}

bool QuickAccess::takeSearchRequest() {
    // Returns the flag and clears it, so only the first screen to ask opens the search.
    return std::exchange(_searchPending, false);
}

bool QuickAccess::setShortcut(const QString& text) {
    const QKeySequence sequence =
        QKeySequence::fromString(text.trimmed(), QKeySequence::PortableText);
    // Rejects empty text and sequences of more than one chord, such as "Ctrl+K, Ctrl+T".
    if (sequence.isEmpty() || sequence.count() != 1)
        return false;
    const bool grabbed = _globalShortcut.setShortcut(sequence);
    // The combination is stored even when it could not be grabbed. A failed save is only logged
    // and does not change the return value.
    _preferences
        .setString(QString::fromLatin1(PreferenceKeys::globalShortcut),
                   sequence.toString(QKeySequence::PortableText))
        .onFailed([](const AppError& error) {
            qCDebug(lcPreferences).noquote() << "Failed to save a desktop setting: " + error.text();
        });
    emit shortcutChanged();
    return grabbed;
}

bool QuickAccess::copyFirstAndHide(QAbstractItemModel* results) {
    if (!results || results->rowCount() == 0)
        return false;
    const QModelIndex first = results->index(0, 0);
    // Copies only when the first row's secret is valid and the clipboard accepts the code. The
    // window stays open if either check fails.
    if (!first.data(AuthCodeListModel::SecretValidRole).toBool() ||
        !_clipboard.copy(first.data(AuthCodeListModel::CurrentCodeRole).toString()))
        return false;
    if (_window)
        _window->hide();
    return true;
}

QuickAccess* QuickAccess::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).quickAccess();
}
