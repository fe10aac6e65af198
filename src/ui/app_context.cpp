#include "app_context.h"

#include "app_error.h"

AppScope& AppContext::scope() {
    if (!_scope)
        throw AppError(QStringLiteral("The interface was started without its state"));
    return *_scope;
}
