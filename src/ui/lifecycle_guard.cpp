#include "ui/lifecycle_guard.h"

#include "services/biometric_service.h"
#include "services/window_size_service.h"
#include "state/app_scope.h"
#include "state/lifecycle_lock.h"
#include "ui/app_lock.h"
#include "ui/application.h"

#include <QQmlEngine>

LifecycleGuard::LifecycleGuard(QObject* parent)
    : QObject(parent) {}

LifecycleGuard::~LifecycleGuard() {
    if (WindowSizeService* windowSize = _scope ? _scope->installedWindowSizeService() : nullptr)
        windowSize->dispose();
}

// Runs right after creation, before the gate below is built.
void LifecycleGuard::classBegin() {
    AppScope& scope = Application::of(qmlEngine(this)).scope();
    _scope = &scope;
    // Start-up installs the window-size service only once the window exists, after the interface
    // was built; a report before that, or in a scope without a window, has no size to save.
    _lock =
        std::make_unique<LifecycleLock>(scope.clock(), scope.biometricServiceProvider(), [&scope] {
            if (WindowSizeService* windowSize = scope.installedWindowSizeService())
                (void)windowSize->saveCurrentWindowSize();
        });
    connect(_lock.get(), &LifecycleLock::lockEngaged, this, &LifecycleGuard::_onLockEngaged);
    connect(&_reporter, &LifecycleReporter::reported, _lock.get(),
            &LifecycleLock::onLifecycleReport);
    _lock->start();
}

void LifecycleGuard::setWindow(QQuickWindow* window) {
    if (window == _window)
        return;
    _window = window;
    _reporter.setWindow(window);
    emit windowChanged();
}

void LifecycleGuard::_onLockEngaged() {
    Application::of(qmlEngine(this)).appLock()->refresh();
}
