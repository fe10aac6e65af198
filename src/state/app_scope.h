#pragma once

#include "clock.h"

#include <QObject>
#include <exception>
#include <memory>

class AllCategories;
class AuthCodesController;
class CategoriesController;
class CategoryCounts;
class DefaultCategoryLabelNotifier;
class FilteredAuthCodes;
class SelectedCategoryState;
class SortOptionState;
class SortedAuthCodes;
class StorageService;
class TOTPUpdater;

// The state container: holds the long-lived services that start-up installs and creates each
// state holder on first use; everything it creates lives as long as the scope.
class AppScope : public QObject {
    Q_OBJECT
public:
    explicit AppScope(Clock clock = systemClock(), QObject* parent = nullptr);
    ~AppScope() override;

    void installStorageService(StorageService& storage) { _storage = &storage; }

    // Throws "Initialize in main" when start-up never installed the service.
    [[nodiscard]] StorageService& storageServiceProvider() const;
    [[nodiscard]] AuthCodesController& authCodesControllerProvider();
    [[nodiscard]] TOTPUpdater& totpProvider();
    [[nodiscard]] SortOptionState& currentSortOptionProvider();
    [[nodiscard]] SelectedCategoryState& selectedCategoryProvider();
    [[nodiscard]] SortedAuthCodes& sortedAuthCodesProvider();
    [[nodiscard]] FilteredAuthCodes& filteredAuthCodesProvider();
    [[nodiscard]] CategoryCounts& categoryCounts();
    // Throw, on every read, the error that made the stored categories unreadable.
    [[nodiscard]] CategoriesController& categoriesControllerProvider();
    [[nodiscard]] DefaultCategoryLabelNotifier& defaultCategoryLabelProvider();
    [[nodiscard]] AllCategories& allCategoriesProvider();

private:
    Clock _clock;
    StorageService* _storage = nullptr;
    std::unique_ptr<AuthCodesController> _authCodesController;
    std::unique_ptr<TOTPUpdater> _totpUpdater;
    std::unique_ptr<SortOptionState> _sortOption;
    std::unique_ptr<SelectedCategoryState> _selectedCategory;
    std::unique_ptr<SortedAuthCodes> _sortedAuthCodes;
    std::unique_ptr<FilteredAuthCodes> _filteredAuthCodes;
    std::unique_ptr<CategoryCounts> _categoryCounts;
    std::unique_ptr<CategoriesController> _categoriesController;
    std::exception_ptr _categoriesError;
    std::unique_ptr<DefaultCategoryLabelNotifier> _defaultCategoryLabel;
    std::unique_ptr<AllCategories> _allCategories;
};
