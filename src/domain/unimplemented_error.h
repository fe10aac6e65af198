#pragma once

#include "domain/app_error.h"

// A state entry read before start-up installed the value it hands out.
class UnimplementedError : public AppError {
public:
    using AppError::AppError;

    [[nodiscard]] QString text() const override {
        return QStringLiteral("UnimplementedError: ") + message();
    }
};
