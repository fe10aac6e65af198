#pragma once

#include "domain/app_error.h"

// A value of the wrong kind where a specific one is needed (an array where an object belongs).
class TypeError : public AppError {
public:
    using AppError::AppError;

    [[nodiscard]] QString text() const override {
        return QStringLiteral("TypeError: ") + message();
    }
};
