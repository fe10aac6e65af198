#pragma once

#include "domain/auth_code.h"
#include "domain/auth_code_category.h"
#include "domain/category_data.h"
#include "domain/category_registry.h"
#include "fixed_key_secret_store.h"
#include "fuzz_check.h"
#include "services/account_store.h"
#include "services/auth_code_category_cache.h"
#include "services/backup_file.h"
#include "services/category_store.h"
#include "services/encryption_service.h"
#include "services/keychain_data_protector.h"
#include "services/preference_store.h"
#include "test_accounts.h"

#include <QFileInfo>
#include <QFuture>
#include <QList>
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

// The stores as start-up builds them, over one preference file in the scratch folder. Every input
// starts from the same file, written by the stores themselves: a few accounts, one of them in a
// custom category, two custom categories and a default label.
class StoreUnderTest {
public:
    static inline const QString fileName = QStringLiteral("preferences.json");

    struct Stores {
        explicit Stores(const QString& path)
            : preferences(path)
            , categories(preferences)
            , protector(std::make_unique<FixedKeySecretStore>(),
                        QFileInfo(path).absolutePath() + QStringLiteral("/store.key"))
            , accounts(preferences, protector)
            , backup(categories, encryption) {
            // A fresh process: the registry is filled from the store before any account is read.
            CategoryRegistry::reset();
            AuthCodeCategoryCache::initCache(categories);
        }

        PreferenceStore preferences;
        CategoryStore categories;
        KeychainDataProtector protector;
        AccountStore accounts;
        EncryptionService encryption;
        BackupFile backup;
    };

    StoreUnderTest()
        : _path(Fuzz::scratchFolder() + QLatin1Char('/') + fileName) {
        Fuzz::removeAllBut(Fuzz::scratchFolder(), {});
        {
            Stores stores(_path);
            (void)stores.categories.saveCustomCategories(
                {CategoryData(QStringLiteral("work"), QStringLiteral("Work"), {0xE8F9}),
                 CategoryData(QStringLiteral("home"), QStringLiteral("Home"), {0xE88A})});
            (void)stores.categories.saveDefaultLabel(QStringLiteral("Mine"));
            Fuzz::runUntil([] { return false; });
            AuthCodeCategoryCache::updateCache(stores.categories);
            _accounts = {TestAccounts::account(QStringLiteral("base-1"), 0),
                         TestAccounts::account(QStringLiteral("base-2"), 1)
                             .copyWith({.category = AuthCodeCategory::fromJson(
                                            QStringLiteral("custom_work"))})};
            (void)stores.accounts.saveCodes(_accounts);
        }
        _base = Fuzz::readFile(_path);
        if (_base.isEmpty())
            fuzzViolation("the base store was not written");
    }

    [[nodiscard]] const QString& filePath() const { return _path; }
    [[nodiscard]] const QByteArray& baseBytes() const { return _base; }
    [[nodiscard]] const QList<AuthCode>& baseAccounts() const { return _accounts; }

    // Puts the base file back, alone in its folder, and opens the stores on it.
    [[nodiscard]] std::unique_ptr<Stores> openFresh() const {
        Fuzz::removeAllBut(Fuzz::scratchFolder(), {});
        Fuzz::writeFile(_path, _base);
        return open();
    }
    // Opens the stores on whatever the file holds now, as the next start does.
    [[nodiscard]] std::unique_ptr<Stores> open() const { return std::make_unique<Stores>(_path); }

    // After stores that refused an input have closed: the file is byte for byte the base one and
    // nothing was put beside it.
    void requireUnchanged(const char* rule) const {
        FUZZ_REQUIRE(Fuzz::readFile(_path) == _base, rule);
        FUZZ_REQUIRE(Fuzz::othersIn(Fuzz::scratchFolder(), {fileName}).isEmpty(), rule);
    }

    // After stores that took an input have closed: the file parses, every stored category entry
    // reads, the account list loads and holds every account the base file held, as it was.
    // Returns the accounts loaded.
    QList<AuthCode> requireStoredLoads() const {
        const auto stores = open();
        FUZZ_REQUIRE(stores->preferences.setAsidePath().isEmpty(),
                     "the preference file written no longer parses");
        if (const auto stored =
                stores->categories.customCategoriesJson(CategoryStore::WrongType::ReadsAsAbsent)) {
            const auto list = nlohmann::ordered_json::parse(stored->toStdString(), nullptr, false);
            FUZZ_REQUIRE(list.is_array(), "the stored categories are no longer a list");
            for (const auto& entry : list) {
                try {
                    (void)CategoryData::fromJson(entry);
                } catch (...) {
                    fuzzViolation("a category entry that does not read was stored");
                }
            }
        }
        QList<AuthCode> loaded;
        try {
            loaded = stores->accounts.loadCodes();
        } catch (...) {
            fuzzViolation("the stored account list no longer loads");
        }
        for (const AuthCode& before : _accounts) {
            const bool kept = std::ranges::any_of(loaded, [&](const AuthCode& code) {
                return code.id() == before.id() && code.name() == before.name() &&
                       code.secret() == before.secret() &&
                       code.category().id() == before.category().id();
            });
            FUZZ_REQUIRE(kept, "an account stored before was lost or changed");
        }
        return loaded;
    }

private:
    QString _path;
    QByteArray _base;
    QList<AuthCode> _accounts;
};
