#pragma once

#include "services/data_protection_error.h"

// The key that opens the data could not be had right now (the secret service is locked, still
// prompting, slow or gone), which says nothing about the data itself: it must be kept as it is
// and read again once the key can be had.
class KeyUnavailableError : public DataProtectionError {
public:
    using DataProtectionError::DataProtectionError;
};
