#pragma once

#include "domain/app_error.h"

// A preference was read as one type while it holds another.
class PreferenceTypeError : public AppError {
public:
    using AppError::AppError;
};
