/*
 * Keeps the last window visibility and application state it was told, plus a flag set on quitting,
 * and derives one lifecycle state from them. Each change goes through _update, which emits only
 * when the derived state differs from the stored one. Construction and setWindow store their state
 * without reporting it.
 */
#include "platform/lifecycle_reporter.h"

#include <QGuiApplication>

LifecycleReporter::LifecycleReporter(QObject* parent)
    : QObject(parent)
    , _applicationState(QGuiApplication::applicationState()) {
    _current = _derived();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &LifecycleReporter::onApplicationStateChanged);
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &LifecycleReporter::onAboutToQuit);
}

void LifecycleReporter::setWindow(QWindow* window) {
    if (window == _window)
        return;
    // The old window's signal is dropped first, so only the current window is followed.
    disconnect(_visibilityConnection);
    _window = window;
    // Without a window the visibility counts as Windowed, so only the application state decides.
    _visibility = window ? window->visibility() : QWindow::Windowed;
    if (window) {
        _visibilityConnection = connect(window, &QWindow::visibilityChanged, this,
                                        &LifecycleReporter::onVisibilityChanged);
    }
    _current = _derived();
}

AppLifecycleState LifecycleReporter::stateFor(QWindow::Visibility visibility,
                                              Qt::ApplicationState applicationState) {
    // Visibility is checked first: Minimized with the application Inactive gives hidden, not
    // inactive.
    if (visibility == QWindow::Minimized || visibility == QWindow::Hidden)
        return AppLifecycleState::hidden;
    switch (applicationState) {
    case Qt::ApplicationSuspended:
        return AppLifecycleState::paused;
    case Qt::ApplicationHidden:
        return AppLifecycleState::hidden;
    case Qt::ApplicationInactive:
        return AppLifecycleState::inactive;
    case Qt::ApplicationActive:
        break;
    }
    return AppLifecycleState::resumed;
}

void LifecycleReporter::onApplicationStateChanged(Qt::ApplicationState state) {
    _applicationState = state;
    _update();
}

void LifecycleReporter::onVisibilityChanged(QWindow::Visibility visibility) {
    _visibility = visibility;
    _update();
}

void LifecycleReporter::onAboutToQuit() {
    _detached = true;
    _update();
}

AppLifecycleState LifecycleReporter::_derived() const {
    // Once quitting has begun, the state stays detached whatever arrives later.
    return _detached ? AppLifecycleState::detached : stateFor(_visibility, _applicationState);
}

void LifecycleReporter::_update() {
    const AppLifecycleState state = _derived();
    if (state == _current)
        return;
    _current = state;
    emit reported(state);
}
