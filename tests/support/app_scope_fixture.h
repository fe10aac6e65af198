#pragma once

#include "domain/auth_code_category.h"
#include "domain/category_registry.h"
#include "services/auth_code_category_cache.h"
#include "services/biometric_service.h"
#include "services/category_store.h"
#include "state/app_scope.h"
#include "storage_fixture.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// One stored account as a test describes it; the rest of the record gets fixed values.
struct AccountSeed {
    QString id;
    QString name = QStringLiteral("Account");
    QString secret = QStringLiteral("JBSWY3DPEHPK3PXP");
    QString currentCode = QStringLiteral("------");
    // Written as the record's "category"; none leaves the key out, as older records do.
    std::optional<QString> category = AuthCodeCategory::defaultId;
    QString validUntil = QStringLiteral("2024-01-01T00:00:30.000");
    qint64 sortOrder = 0;

    [[nodiscard]] nlohmann::ordered_json toJson() const {
        nlohmann::ordered_json record;
        record["id"] = id.toStdString();
        record["name"] = name.toStdString();
        record["secret"] = secret.toStdString();
        record["currentCode"] = currentCode.toStdString();
        record["validUntil"] = validUntil.toStdString();
        record["color"] = 4280391411U;
        record["sortOrder"] = sortOrder;
        if (category)
            record["category"] = category->toStdString();
        return record;
    }
};

// The state scope over the stores of StorageFixture, with the stores and the PIN service
// installed; PINs are hashed at the cheapest cost argon2 allows, so tests stay fast. The clock
// reads `now`, so a test moves time by assigning it. The category registry starts empty, as in a
// fresh process.
class AppScopeFixture {
public:
    explicit AppScopeFixture(qint64 startMs = 1'700'000'000'000)
        : now(startMs) {
        CategoryRegistry::reset();
        _openScope();
    }
    ~AppScopeFixture() {
        _scope.reset();
        CategoryRegistry::reset();
    }
    AppScopeFixture(const AppScopeFixture&) = delete;
    AppScopeFixture& operator=(const AppScopeFixture&) = delete;

    [[nodiscard]] AppScope& scope() { return *_scope; }
    [[nodiscard]] PreferenceStore& preferences() { return store.preferences(); }
    [[nodiscard]] BiometricService& biometric() { return *_biometric; }

    // Puts accounts in the store as the plain JSON list the storage still reads, so the
    // controller finds them when it is first used.
    void storeCodes(const QList<AccountSeed>& accounts) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const AccountSeed& account : accounts)
            list.push_back(account.toJson());
        preferences().setString(StorageFixture::codesKey, QString::fromStdString(list.dump()));
    }

    void storeCustomCategories(const QString& json) {
        preferences().setString(QString::fromLatin1(CategoryStore::customCategoriesKey), json);
    }

    // Ends the process's state and starts again from the file, as the next start does: stored
    // categories that cannot be read go aside, and the registry is filled from the store before
    // anything reads an account.
    void restart() {
        _scope.reset();
        _biometric.reset();
        store.restart();
        store.categories().setAsideUnreadable();
        CategoryRegistry::reset();
        AuthCodeCategoryCache::initCache(store.categories());
        _openScope();
    }

    qint64 now;
    StorageFixture store;

private:
    void _openScope() {
        _biometric = std::make_unique<BiometricService>(preferences(), secureRandomBytes,
                                                        Argon2Cost{8, 1, 1});
        _scope = std::make_unique<AppScope>([this] { return now; });
        _scope->installStores(store.preferences(), store.accounts(), store.categories(),
                              store.backup());
        _scope->installBiometricService(*_biometric);
    }

    std::unique_ptr<BiometricService> _biometric;
    std::unique_ptr<AppScope> _scope;
};
