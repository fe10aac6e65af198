#pragma once

#include "domain/app_error.h"

// Data could not be protected or unprotected: a missing or unusable key, or sealed data that is
// damaged or was sealed with another key. Messages name the cause, never the data or the key.
class DataProtectionError : public AppError {
public:
    using AppError::AppError;
};
