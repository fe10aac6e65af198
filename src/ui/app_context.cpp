/*
 * Hands out the installed scope, throwing an AppError when install has not run.
 */
#include "ui/app_context.h"

#include "domain/app_error.h"

AppScope& AppContext::scope() {
    if (!_scope)
        throw AppError(QStringLiteral("The interface was started without its state"));
    return *_scope;
}
