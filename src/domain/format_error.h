#pragma once

#include "domain/app_error.h"

// Text that does not have the expected form (Base32, ISO 8601, JSON members).
class FormatError : public AppError {
public:
    using AppError::AppError;

    [[nodiscard]] QString text() const override {
        return QStringLiteral("FormatException: ") + message();
    }
};
