#pragma once

#include "domain/clock.h"

#include <QObject>
#include <exception>
#include <memory>

class AccountStore;
class AllCategories;
class AuthCodeListModel;
class AuthCodesController;
class BackupFile;
class BiometricNotifier;
class BiometricService;
class CardPaddingPreferenceNotifier;
class FirstLaunchState;
class PlatformBrightness;
class ThemeNotifier;
class CategoriesController;
class CategoryCounts;
class CategoryStore;
class DefaultCategoryLabelNotifier;
class CategoryFilterModel;
class SelectedCategoryState;
class SortOptionState;
class PreferenceStore;
class SortedAuthCodesModel;
class SyncController;
class TOTPUpdater;
class WindowSizeService;

// The state container: holds the long-lived services that start-up installs and creates each
// state holder on first use; everything it creates lives as long as the scope.
class AppScope : public QObject {
    Q_OBJECT
public:
    explicit AppScope(Clock clock = systemClock(), QObject* parent = nullptr);
    ~AppScope() override;

    void installStores(PreferenceStore& preferences, AccountStore& accounts,
                       CategoryStore& categories, BackupFile& backup) {
        _preferences = &preferences;
        _accounts = &accounts;
        _categories = &categories;
        _backup = &backup;
    }
    void installWindowSizeService(WindowSizeService& windowSize) { _windowSize = &windowSize; }
    void installBiometricService(BiometricService& biometric) { _biometric = &biometric; }
    void installSync(SyncController& sync) { _sync = &sync; }
    // The first-launch flag as start-up read it.
    void installFirstLaunch(bool isFirstLaunch);

    // The time every state holder reads; tests move it.
    [[nodiscard]] const Clock& clock() const { return _clock; }
    // Each throws "Initialize in main" when start-up never installed the stores.
    [[nodiscard]] PreferenceStore& preferenceStoreProvider() const;
    [[nodiscard]] AccountStore& accountStoreProvider() const;
    [[nodiscard]] CategoryStore& categoryStoreProvider() const;
    [[nodiscard]] BackupFile& backupFileProvider() const;
    // Throws "WindowSizeService provider not initialized" when start-up never installed it.
    [[nodiscard]] WindowSizeService& windowSizeServiceProvider() const;
    // Throws "Initialize in main" when start-up never installed the service.
    [[nodiscard]] BiometricService& biometricServiceProvider() const;
    // Null until the window exists and start-up installed the service (and in tests without a
    // window).
    [[nodiscard]] WindowSizeService* installedWindowSizeService() const { return _windowSize; }
    // Null unless start-up installed it (tests without a sync folder).
    [[nodiscard]] SyncController* installedSync() const { return _sync; }
    // Biometric unlock; always off on the desktop.
    [[nodiscard]] BiometricNotifier& biometricEnabledProvider();
    [[nodiscard]] AuthCodesController& authCodesControllerProvider();
    [[nodiscard]] TOTPUpdater& totpProvider();
    [[nodiscard]] SortOptionState& currentSortOptionProvider();
    [[nodiscard]] SelectedCategoryState& selectedCategoryProvider();
    // Every account in stored order, as a list model.
    [[nodiscard]] AuthCodeListModel& authCodesModel();
    // The accounts in the chosen order, then narrowed to the selected category.
    [[nodiscard]] SortedAuthCodesModel& sortedAuthCodesProvider();
    [[nodiscard]] CategoryFilterModel& filteredAuthCodesProvider();
    [[nodiscard]] CategoryCounts& categoryCounts();
    // Throw, on every read, the error that made the stored categories unreadable.
    [[nodiscard]] CategoriesController& categoriesControllerProvider();
    [[nodiscard]] DefaultCategoryLabelNotifier& defaultCategoryLabelProvider();
    [[nodiscard]] AllCategories& allCategoriesProvider();
    // Whether the introduction still has to be shown; false unless start-up installed it.
    [[nodiscard]] FirstLaunchState& isFirstLaunchProvider();
    // Whether the platform is set to dark; the platform adapter keeps it current.
    [[nodiscard]] PlatformBrightness& platformBrightnessProvider();
    [[nodiscard]] ThemeNotifier& themeProvider();
    [[nodiscard]] CardPaddingPreferenceNotifier& cardPaddingPreferenceProvider();

private:
    Clock _clock;
    PreferenceStore* _preferences = nullptr;
    AccountStore* _accounts = nullptr;
    CategoryStore* _categories = nullptr;
    BackupFile* _backup = nullptr;
    WindowSizeService* _windowSize = nullptr;
    BiometricService* _biometric = nullptr;
    SyncController* _sync = nullptr;
    std::unique_ptr<AuthCodesController> _authCodesController;
    std::unique_ptr<TOTPUpdater> _totpUpdater;
    std::unique_ptr<SortOptionState> _sortOption;
    std::unique_ptr<SelectedCategoryState> _selectedCategory;
    std::unique_ptr<AuthCodeListModel> _authCodesModel;
    std::unique_ptr<SortedAuthCodesModel> _sortedAuthCodes;
    std::unique_ptr<CategoryFilterModel> _filteredAuthCodes;
    std::unique_ptr<CategoryCounts> _categoryCounts;
    std::unique_ptr<CategoriesController> _categoriesController;
    std::exception_ptr _categoriesError;
    std::unique_ptr<DefaultCategoryLabelNotifier> _defaultCategoryLabel;
    std::unique_ptr<AllCategories> _allCategories;
    std::unique_ptr<FirstLaunchState> _isFirstLaunch;
    std::unique_ptr<PlatformBrightness> _platformIsDark;
    std::unique_ptr<ThemeNotifier> _theme;
    std::unique_ptr<CardPaddingPreferenceNotifier> _cardPadding;
    std::unique_ptr<BiometricNotifier> _biometricEnabled;
};
