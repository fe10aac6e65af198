/*
 * Turns any exception into display text: AppError gives its own text, a JSON parse error gives a
 * fixed phrase, and anything else gives what().
 */
#include "domain/error_text.h"

#include "domain/app_error.h"

#include <nlohmann/json.hpp>

QString errorText(const std::exception& error) {
    if (const auto* appError = dynamic_cast<const AppError*>(&error))
        return appError->text();
    if (dynamic_cast<const nlohmann::json::parse_error*>(&error) != nullptr)
        return QStringLiteral("JSON parse error");
    return QString::fromUtf8(error.what());
}

QString errorText(const std::exception_ptr& failure) {
    try {
        // Rethrowing is the way to look inside an exception_ptr. Exceptions not derived from
        // std::exception get a fixed text.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return errorText(error);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString currentErrorText() {
    return errorText(std::current_exception());
}
