// Another app's export as the import from another app reads it: recognised by its content, opened
// with the fuzz password, and parsed. Any input either gives entries that keep the rules (an
// importable one has a secret that decodes, a name and parameters in range; a refused one keeps a
// reason and no secret) or is refused with the import's own error; no message or log line
// repeats the file.

#include "domain/base32.h"
#include "domain/foreign_export.h"
#include "fuzz_check.h"
#include "services/foreign_export_reader.h"
#include "services/foreign_import_error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::logLines().clear();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes).trimmed();

    ForeignExport read;
    try {
        read = ForeignExportReader::read(bytes, QStringLiteral("fuzz password"));
    } catch (const ForeignImportError& error) {
        FUZZ_REQUIRE(!error.message().isEmpty(), "a refusal without a message");
        FUZZ_REQUIRE(text.size() < 16 || !error.message().contains(text),
                     "an error message repeats the file");
        return 0;
    } catch (...) {
        fuzzViolation("the reader threw something other than its own error");
    }

    for (const ForeignEntry& entry : read.entries) {
        if (!entry.importable()) {
            FUZZ_REQUIRE(entry.account.secret.isEmpty(), "a refused entry kept its secret");
            continue;
        }
        FUZZ_REQUIRE(!entry.account.name.isEmpty(), "an importable entry without a name");
        FUZZ_REQUIRE(entry.account.parameters.isValid(), "parameters out of range");
        QByteArray key;
        try {
            key = Base32::decodeSecret(entry.account.secret);
        } catch (...) {
            fuzzViolation("an importable entry's secret does not decode");
        }
        FUZZ_REQUIRE(!key.isEmpty(), "an importable entry with an empty key");
        FUZZ_REQUIRE(Base32::encode(key) == entry.account.secret, "a secret not in canonical form");
        if (entry.account.secret.size() >= 8)
            Fuzz::requireNotLogged(entry.account.secret);
    }
    return 0;
}
