#pragma once

#include "state/app_lifecycle_state.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

// Turns the window's visibility and the application's state into lifecycle reports: minimised
// or hidden → hidden, focus lost → inactive, focus back → resumed, suspended → paused, quitting →
// detached. The window decides first: X11 reports a minimised window as Minimized and then the
// application as Inactive, never as Hidden. A report is made only when the state changes.
class LifecycleReporter : public QObject {
    Q_OBJECT
public:
    // Follows the application's state and its end from now on.
    explicit LifecycleReporter(QObject* parent = nullptr);

    // Follows this window's visibility too. The state it gives at once is taken as the starting
    // point and not reported.
    void setWindow(QWindow* window);

    [[nodiscard]] AppLifecycleState current() const { return _current; }
    [[nodiscard]] static AppLifecycleState stateFor(QWindow::Visibility visibility,
                                                    Qt::ApplicationState applicationState);

    // What the application and window signals call; public so the mapping can be driven
    // without a window system.
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onVisibilityChanged(QWindow::Visibility visibility);
    void onAboutToQuit();

signals:
    void reported(AppLifecycleState state);

private:
    [[nodiscard]] AppLifecycleState _derived() const;
    void _update();

    QPointer<QWindow> _window;
    QMetaObject::Connection _visibilityConnection;
    QWindow::Visibility _visibility = QWindow::Windowed;
    Qt::ApplicationState _applicationState = Qt::ApplicationActive;
    AppLifecycleState _current = AppLifecycleState::resumed;
    bool _detached = false;
};
