// What a backup holds once decrypted: the input is sealed with the import's password into a
// sound envelope and imported, so every byte reaches the payload's reader.

#include "fuzz_check.h"
#include "import_run.h"
#include "services/encryption_service.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StoreUnderTest store;
    // A fixed IV: the same input makes the same file, run after run.
    static const EncryptionService sealing([](int count) { return QByteArray(count, '\x07'); });
    Fuzz::logLines().clear();
    const QString payload =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray file = sealing.encrypt(payload, ImportRun::password).toUtf8();
    (void)ImportRun::importInto(store, file);
    return 0;
}
