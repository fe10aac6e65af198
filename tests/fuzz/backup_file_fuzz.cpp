// A backup file as the user picks it, imported with the one password every seed was written with.

#include "fuzz_check.h"
#include "import_run.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StoreUnderTest store;
    Fuzz::logLines().clear();
    (void)ImportRun::importInto(
        store, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
