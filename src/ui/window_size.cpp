#include "ui/window_size.h"

#include "services/window_size_service.h"
#include "state/app_scope.h"
#include "ui/app_context.h"

#include <QPointer>

void WindowSize::reset() {
    WindowSizeService* service = AppContext::scope().installedWindowSizeService();
    if (!service) {
        // No window to size (a test, or a failed start-up): there is nothing to wait for.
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
