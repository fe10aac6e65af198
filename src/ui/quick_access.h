#pragma once

#include "platform/global_shortcut.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CodeClipboard;
class PreferenceStore;
class QAbstractItemModel;
class QJSEngine;
class QQmlEngine;
class QWindow;

// Getting a code from anywhere: the global shortcut (or a start with --search) brings the window
// to the front with the search open; Enter there copies the first result's code and hides the
// window again.
class QuickAccess : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // As the settings show it ("Ctrl+Alt+T").
    Q_PROPERTY(QString shortcut READ shortcut NOTIFY shortcutChanged)
    // Whether this desktop lets the shortcut be grabbed at all.
    Q_PROPERTY(bool shortcutSupported READ shortcutSupported CONSTANT)
    // Whether the shortcut works now (supported, and no other program holds it).
    Q_PROPERTY(bool shortcutActive READ shortcutActive NOTIFY shortcutChanged)

public:
    static constexpr auto defaultShortcut = "Ctrl+Alt+T";
    // The command-line option that asks for the search.
    static constexpr auto searchOption = "--search";

    QuickAccess(PreferenceStore& preferences, CodeClipboard& clipboard, QObject* parent = nullptr);
    [[nodiscard]] static QuickAccess* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] QString shortcut() const;
    [[nodiscard]] bool shortcutSupported() const;
    [[nodiscard]] bool shortcutActive() const { return _globalShortcut.isActive(); }

    void setWindow(QWindow* window);
    // Shows the window on top with the keyboard, and the search when asked.
    void bringToFront(bool search);

    // Takes a combination in the portable text form ("Ctrl+Alt+T"); false when it is not one
    // or cannot be grabbed (then it is kept, and the settings say it does not work).
    Q_INVOKABLE bool setShortcut(const QString& text);
    // Whether a search was asked for and no screen has opened it yet (clears the request): the
    // main screen opens it at once, or after the lock screen once the PIN is entered.
    Q_INVOKABLE bool takeSearchRequest();
    // Copies the code of the first row of the search results and hides the window; false when
    // there is no result.
    Q_INVOKABLE bool copyFirstAndHide(QAbstractItemModel* results);

signals:
    // A search was asked for; takeSearchRequest() tells whether it is still to be opened.
    void searchRequested();
    void shortcutChanged();

private:
    PreferenceStore& _preferences;
    CodeClipboard& _clipboard;
    GlobalShortcut _globalShortcut;
    QPointer<QWindow> _window;
    bool _searchPending = false;
};
