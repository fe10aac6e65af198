// An account's secret as typed, scanned or imported: decoded as the code refresh decodes it, and
// stored in an account that must load back with the secret and the code it had.

#include "domain/base32.h"
#include "domain/format_error.h"
#include "fuzz_check.h"
#include "store_under_test.h"

#include <cstddef>
#include <cstdint>

namespace {
constexpr qint64 now = 1'700'000'000'000;

// The code for the time, or nothing when the secret does not decode; anything else is a fault.
std::optional<QString> codeOf(const AuthCode& account) {
    try {
        return account.withCodeAt(now).currentCode();
    } catch (const FormatError&) {
        return std::nullopt;
    } catch (...) {
        fuzzViolation("a code refresh threw something other than a format error");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StoreUnderTest store;
    Fuzz::logLines().clear();
    const QString secret =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    std::optional<QByteArray> key;
    try {
        key = Base32::decodeSecret(secret);
    } catch (const FormatError& error) {
        FUZZ_REQUIRE(secret.size() < 16 || !error.message().contains(secret),
                     "a secret reached an error message");
    } catch (...) {
        fuzzViolation("Base32 threw something other than a format error");
    }
    if (key) {
        FUZZ_REQUIRE(key->size() * 8 <= Base32::normalise(secret).size() * 5,
                     "more bytes decoded than the characters carry");
        FUZZ_REQUIRE(Base32::decodeSecret(Base32::encode(*key)) == *key,
                     "a key does not survive encoding and decoding");
    }

    const AuthCode account =
        TestAccounts::account(QStringLiteral("fuzz"), 2).copyWith({.secret = secret});
    const std::optional<QString> code = codeOf(account);
    FUZZ_REQUIRE(code.has_value() == key.has_value(),
                 "the code refresh and the decoder disagree on the secret");
    {
        const auto stores = store.openFresh();
        (void)stores->accounts.saveCodes(store.baseAccounts() + QList<AuthCode>{account});
    }
    const QList<AuthCode> loaded = store.requireStoredLoads();
    const auto stored = std::ranges::find_if(
        loaded, [](const AuthCode& code) { return code.id() == QStringLiteral("fuzz"); });
    FUZZ_REQUIRE(stored != loaded.end(), "the account was not stored");
    FUZZ_REQUIRE(stored->secret() == secret, "the secret changed on its way through the store");
    FUZZ_REQUIRE(codeOf(*stored) == code, "the stored account gives another code");
    Fuzz::requireNotLogged(secret);
    return 0;
}
