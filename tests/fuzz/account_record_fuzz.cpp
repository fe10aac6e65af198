// One stored account record: the input is the second record of the sealed account list, read as
// the next start reads it. A list that does not load is kept as it was and set aside; one that
// loads is saved again and must load back the same.

#include "domain/app_error.h"
#include "fuzz_check.h"
#include "store_under_test.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString codesKey = QString::fromLatin1(AccountStore::codesKey);
const QString unreadableKey = QString::fromLatin1(AccountStore::unreadableCodesKey);
constexpr qint64 now = 1'700'000'000'000;

// The record's secret when the input has one: it must reach no log line and no error message.
QString secretOf(const QByteArray& record) {
    const auto json = nlohmann::json::parse(record.begin(), record.end(), nullptr, false);
    if (!json.is_object() || !json.contains("secret") || !json["secret"].is_string())
        return {};
    return QString::fromStdString(json["secret"].get<std::string>());
}

QByteArray storedForms(const QList<AuthCode>& codes) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AuthCode& code : codes)
        list.push_back(code.toJson());
    return QByteArray::fromStdString(list.dump());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StoreUnderTest store;
    Fuzz::logLines().clear();
    const QByteArray record(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString secret = secretOf(record);

    QString sealed;
    {
        const auto stores = store.openFresh();
        const QByteArray list =
            "[" + QByteArray::fromStdString(store.baseAccounts().first().toJson().dump()) + "," +
            record + "]";
        sealed = QString::fromLatin1(stores->protector.protect(list).toBase64());
        (void)stores->preferences.setString(codesKey, sealed);
    }

    QList<AuthCode> loaded;
    bool loads = false;
    {
        const auto stores = store.open();
        try {
            loaded = stores->accounts.loadCodes();
            loads = true;
        } catch (const AppError& error) {
            FUZZ_REQUIRE(secret.size() < 16 || !error.message().contains(secret),
                         "a secret reached an error message");
        } catch (...) {
            fuzzViolation("a record that does not read threw something other than an AppError");
        }
        for (const AuthCode& code : loaded) {
            try {
                (void)code.withCodeAt(now);
            } catch (const AppError&) {
            } catch (...) {
                fuzzViolation("a code refresh threw something other than an AppError");
            }
        }
        if (loads)
            (void)stores->accounts.saveCodes(loaded);
    }
    Fuzz::requireNotLogged(secret);

    const auto stores = store.open();
    if (!loads) {
        FUZZ_REQUIRE(stores->preferences.getString(codesKey) == sealed,
                     "an account list that did not load was overwritten");
        FUZZ_REQUIRE(stores->preferences.getString(unreadableKey) == sealed,
                     "an account list that did not load was not set aside");
        return 0;
    }
    QList<AuthCode> reloaded;
    try {
        reloaded = stores->accounts.loadCodes();
    } catch (...) {
        fuzzViolation("an account list saved from one that loaded no longer loads");
    }
    FUZZ_REQUIRE(storedForms(reloaded) == storedForms(loaded),
                 "an account changed on its way through the store");
    return 0;
}
