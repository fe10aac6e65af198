#include "ui/window_size.h"

#include "services/window_size_service.h"
#include "state/app_scope.h"
#include "ui/application.h"

#include <QPointer>

void WindowSize::reset() {
    WindowSizeService* service = _scope.installedWindowSizeService();
    if (!service) {
        // No window to size (a test without one): there is nothing to wait for.
        emit resetFinished();
        return;
    }
    // The page may be closed before the size is stored; then nobody is told.
    QPointer<WindowSize> self(this);
    service->resetWindowSize().then([self] {
        if (self)
            emit self->resetFinished();
    });
}

WindowSize* WindowSize::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).windowSize();
}
