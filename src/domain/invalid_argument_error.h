#pragma once

#include "domain/app_error.h"

// An argument that an operation cannot accept, such as a ciphertext of the wrong length.
class InvalidArgumentError : public AppError {
public:
    using AppError::AppError;

    [[nodiscard]] QString text() const override {
        return QStringLiteral("Invalid argument: ") + message();
    }
};
