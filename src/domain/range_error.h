#pragma once

#include "domain/app_error.h"

// An index or length outside the range an operation can work with.
class RangeError : public AppError {
public:
    using AppError::AppError;

    [[nodiscard]] QString text() const override {
        return QStringLiteral("RangeError: ") + message();
    }
};
