/*
 * Holds the services that start-up installs and builds each state holder the first time it is
 * asked for. Asking for one may build a chain, e.g. filteredAuthCodesProvider builds the sorted
 * model, which builds the list model and the auth codes controller. Installed services are only
 * pointed to; built holders are owned and torn down in the destructor, dependents before what they
 * watch. A provider whose service was not installed throws UnimplementedError.
 */
#include "state/app_scope.h"

#include "domain/unimplemented_error.h"
#include "state/all_categories.h"
#include "state/auth_code_list_model.h"
#include "state/auth_codes_controller.h"
#include "state/biometric_notifier.h"
#include "state/card_padding_preference_notifier.h"
#include "state/categories_controller.h"
#include "state/category_counts.h"
#include "state/category_filter_model.h"
#include "state/default_category_label_notifier.h"
#include "state/first_launch_state.h"
#include "state/platform_brightness.h"
#include "state/selected_category_state.h"
#include "state/sort_option_state.h"
#include "state/sorted_auth_codes_model.h"
#include "state/theme_notifier.h"
#include "state/totp_updater.h"

namespace {
// Creates the holder on first use; later reads return the same one.
template <typename Holder, typename Make>
Holder& once(std::unique_ptr<Holder>& slot, Make make) {
    // If make throws, the slot stays empty and the next call tries again; only
    // categoriesControllerProvider remembers a failure.
    if (!slot)
        slot = make();
    return *slot;
}

template <typename Store>
Store& installed(Store* store) {
    if (!store)
        throw UnimplementedError(QStringLiteral("Initialize in main"));
    return *store;
}
} // namespace

AppScope::AppScope(Clock clock, QObject* parent)
    : QObject(parent)
    , _clock(std::move(clock)) {}

// Holders observe each other; the ones built on others go first.
AppScope::~AppScope() {
    // Each holder is destroyed before the ones it was built on. Members not reset here go
    // afterwards in reverse declaration order, which leaves _authCodesController last.
    _totpUpdater.reset();
    _categoryCounts.reset();
    _allCategories.reset();
    _filteredAuthCodes.reset();
    _sortedAuthCodes.reset();
    _authCodesModel.reset();
}

PreferenceStore& AppScope::preferenceStoreProvider() const {
    return installed(_preferences);
}

AccountStore& AppScope::accountStoreProvider() const {
    return installed(_accounts);
}

CategoryStore& AppScope::categoryStoreProvider() const {
    return installed(_categories);
}

BackupFile& AppScope::backupFileProvider() const {
    return installed(_backup);
}

WindowSizeService& AppScope::windowSizeServiceProvider() const {
    if (!_windowSize)
        throw UnimplementedError(QStringLiteral("WindowSizeService provider not initialized"));
    return *_windowSize;
}

BiometricService& AppScope::biometricServiceProvider() const {
    if (!_biometric)
        throw UnimplementedError(QStringLiteral("Initialize in main"));
    return *_biometric;
}

BiometricNotifier& AppScope::biometricEnabledProvider() {
    // If the service is not installed, the throw leaves no holder, so a call after installation
    // builds it.
    return once(_biometricEnabled,
                [&] { return std::make_unique<BiometricNotifier>(biometricServiceProvider()); });
}

AuthCodesController& AppScope::authCodesControllerProvider() {
    return once(_authCodesController, [&] {
        // Shares _clock with every other holder built here.
        return std::make_unique<AuthCodesController>(accountStoreProvider(), _clock);
    });
}

TOTPUpdater& AppScope::totpProvider() {
    return once(_totpUpdater, [&] {
        return std::make_unique<TOTPUpdater>(authCodesControllerProvider(), _clock);
    });
}

SortOptionState& AppScope::currentSortOptionProvider() {
    return once(_sortOption, [] { return std::make_unique<SortOptionState>(); });
}

SelectedCategoryState& AppScope::selectedCategoryProvider() {
    return once(_selectedCategory, [] { return std::make_unique<SelectedCategoryState>(); });
}

AuthCodeListModel& AppScope::authCodesModel() {
    return once(_authCodesModel, [&] {
        // The model is kept even when categories cannot be read: a std::exception from
        // followCategories is dropped.
        auto model = std::make_unique<AuthCodeListModel>(authCodesControllerProvider());
        // Unreadable stored categories: the rows show the categories as the accounts hold them.
        try {
            model->followCategories(allCategoriesProvider());
        } catch (const std::exception&) {
        }
        return model;
    });
}

SortedAuthCodesModel& AppScope::sortedAuthCodesProvider() {
    return once(_sortedAuthCodes, [&] {
        // Built on the list model and the shared sort option, so both exist first.
        return std::make_unique<SortedAuthCodesModel>(authCodesModel(),
                                                      currentSortOptionProvider());
    });
}

CategoryFilterModel& AppScope::filteredAuthCodesProvider() {
    return once(_filteredAuthCodes, [&] {
        // Takes the list model as well as the sorted one.
        return std::make_unique<CategoryFilterModel>(sortedAuthCodesProvider(), authCodesModel(),
                                                     selectedCategoryProvider());
    });
}

CategoryCounts& AppScope::categoryCounts() {
    return once(_categoryCounts, [&] {
        return std::make_unique<CategoryCounts>(authCodesControllerProvider(),
                                                allCategoriesProvider());
    });
}

CategoriesController& AppScope::categoriesControllerProvider() {
    // Once building has failed, every later call rethrows that error without retrying, even when
    // installStores ran afterwards.
    if (_categoriesError)
        std::rethrow_exception(_categoriesError);
    try {
        return once(_categoriesController, [&] {
            return std::make_unique<CategoriesController>(categoryStoreProvider(), _clock);
        });
    } catch (...) {
        _categoriesError = std::current_exception();
        throw;
    }
}

DefaultCategoryLabelNotifier& AppScope::defaultCategoryLabelProvider() {
    return once(_defaultCategoryLabel, [&] {
        return std::make_unique<DefaultCategoryLabelNotifier>(categoryStoreProvider());
    });
}

AllCategories& AppScope::allCategoriesProvider() {
    return once(_allCategories, [&] {
        // Throws while the categories are unreadable and leaves _allCategories empty;
        // authCodesModel and categoryCounts reach this.
        return std::make_unique<AllCategories>(categoriesControllerProvider(),
                                               defaultCategoryLabelProvider());
    });
}

void AppScope::installFirstLaunch(bool isFirstLaunch) {
    // Creates the holder if needed, so the flag set here is the one later reads return.
    isFirstLaunchProvider().setFirstLaunch(isFirstLaunch);
}

FirstLaunchState& AppScope::isFirstLaunchProvider() {
    return once(_isFirstLaunch, [] { return std::make_unique<FirstLaunchState>(); });
}

PlatformBrightness& AppScope::platformBrightnessProvider() {
    return once(_platformIsDark, [] { return std::make_unique<PlatformBrightness>(); });
}

ThemeNotifier& AppScope::themeProvider() {
    // Throws when the preference store was never installed, and then leaves no holder.
    return once(_theme, [&] { return std::make_unique<ThemeNotifier>(preferenceStoreProvider()); });
}

CardPaddingPreferenceNotifier& AppScope::cardPaddingPreferenceProvider() {
    return once(_cardPadding, [&] {
        return std::make_unique<CardPaddingPreferenceNotifier>(preferenceStoreProvider());
    });
}
