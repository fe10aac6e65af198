#pragma once

#include "services/data_protector.h"

#include <memory>

// The platform's per-user protection: DPAPI on Windows, elsewhere the OS secret store through
// QtKeychain (service "Tamsel") with the owner-only key file as its fallback.
[[nodiscard]] std::unique_ptr<DataProtector> createPlatformDataProtector();
