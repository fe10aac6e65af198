// The preference file as the program finds it at start: read as start-up reads it, then written
// once. A file that does not parse must be set aside whole; one that parses must keep every entry
// through the write, the ones this version does not read included, and be read back the same.

#include "domain/category_registry.h"
#include "fixed_key_secret_store.h"
#include "fuzz_check.h"
#include "services/account_store.h"
#include "services/auth_code_category_cache.h"
#include "services/category_store.h"
#include "services/keychain_data_protector.h"
#include "services/preference_store.h"
#include "services/preference_type_error.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

const QString probeKey = QStringLiteral("fuzz_probe");

// Tries the getters in a fixed order (string, bool, int, double) and takes the first that gives a
// value. A getter that throws PreferenceTypeError, or has nothing, passes to the next one. When
// none answers, the result is nullopt.
std::optional<PreferenceStore::Value> valueOf(const PreferenceStore& store, const QString& key) {
    const auto read = [&](auto get) -> std::optional<PreferenceStore::Value> {
        try {
            if (const auto value = get())
                return PreferenceStore::Value(*value);
        } catch (const PreferenceTypeError&) {
        }
        return std::nullopt;
    };
    if (auto value = read([&] { return store.getString(key); }))
        return value;
    if (auto value = read([&] { return store.getBool(key); }))
        return value;
    if (auto value = read([&] { return store.getInt(key); }))
        return value;
    return read([&] { return store.getDouble(key); });
}

// Two NaN doubles count as the same value here, because NaN never equals itself and would fail an
// unchanged read-back. Every other pair, both absent included, falls to the variant's own
// equality.
bool same(const std::optional<PreferenceStore::Value>& a,
          const std::optional<PreferenceStore::Value>& b) {
    if (a && b && std::holds_alternative<double>(*a) && std::holds_alternative<double>(*b)) {
        const double x = std::get<double>(*a);
        const double y = std::get<double>(*b);
        return (std::isnan(x) && std::isnan(y)) || x == y;
    }
    return a == b;
}

QStringList keysOf(const QByteArray& bytes) {
    QStringList keys;
    // Parsing without exceptions turns bad input into a discarded value rather than an object, so
    // such input gives no keys. The ordered form keeps the file's key order.
    const auto root = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_object()) {
        for (const auto& item : root.items())
            keys.append(QString::fromStdString(item.key()));
    }
    return keys;
}

// What start-up reads from the store before the first screen, so that its readers see the file.
void readAsStartUpDoes(PreferenceStore& preferences) {
    CategoryStore categories(preferences);
    // The registry is reset before the cache is filled, so that what an earlier input registered
    // does not shape this input's read.
    CategoryRegistry::reset();
    AuthCodeCategoryCache::initCache(categories);
    // The key file lives in the scratch folder, which is emptied at the start of every input.
    KeychainDataProtector protector(std::make_unique<FixedKeySecretStore>(),
                                    Fuzz::scratchFolder() + QStringLiteral("/store.key"));
    AccountStore accounts(preferences, protector);
    // A failing read is swallowed because only its effect on the store matters here. The rules are
    // checked afterwards, on the file.
    try {
        (void)accounts.loadCodes();
    } catch (...) {
    }
    try {
        (void)categories.customCategories();
    } catch (...) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString path = Fuzz::scratchFolder() + QStringLiteral("/preferences.json");
    Fuzz::logLines().clear();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The folder is emptied so that a set-aside file or key from the previous input cannot satisfy
    // this input's checks.
    Fuzz::removeAllBut(Fuzz::scratchFolder(), {});
    Fuzz::writeFile(path, input);

    PreferenceStore first(path);
    // A non-empty set-aside path means the file did not parse. It must then have been moved away
    // byte for byte.
    if (!first.setAsidePath().isEmpty()) {
        FUZZ_REQUIRE(Fuzz::readFile(first.setAsidePath()) == input,
                     "a file set aside lost some of its bytes");
        FUZZ_REQUIRE(!QFile::exists(path), "a file set aside is still in place");
    }
    readAsStartUpDoes(first);
    // The probe write makes the store write the file. Writes are posted to the event loop, hence
    // the wait.
    QFuture<void> probe = first.setString(probeKey, QStringLiteral("written"));
    FUZZ_REQUIRE(Fuzz::runUntil([&] { return probe.isFinished(); }), "a write never finished");
    const QByteArray written = Fuzz::readFile(path);
    const QStringList writtenKeys = keysOf(written);
    // Only a file that parsed must keep its keys; a set-aside one starts empty.
    if (first.setAsidePath().isEmpty()) {
        for (const QString& name : keysOf(input))
            FUZZ_REQUIRE(writtenKeys.contains(name), "an entry of the file was dropped");
    }

    PreferenceStore second(path);
    FUZZ_REQUIRE(second.setAsidePath().isEmpty(), "a file the store wrote does not parse");
    for (const QString& name : writtenKeys) {
        FUZZ_REQUIRE(first.contains(name) == second.contains(name) &&
                         same(valueOf(first, name), valueOf(second, name)),
                     "a value read back is not the one written");
    }
    QFuture<void> again = second.setString(probeKey, QStringLiteral("written"));
    FUZZ_REQUIRE(Fuzz::runUntil([&] { return again.isFinished(); }), "a write never finished");
    // Writing the value already stored must reproduce the exact bytes.
    FUZZ_REQUIRE(Fuzz::readFile(path) == written, "writing the same values again changed the file");
    return 0;
}
