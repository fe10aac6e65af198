#include "state/default_category_label_notifier.h"

#include "domain/category_registry.h"
#include "services/auth_code_category_cache.h"
#include "services/preference_store.h"
#include "services/storage_service.h"
#include "services/stored_preference.h"

namespace {
const QString labelKey = QStringLiteral("default_category_label");
} // namespace

DefaultCategoryLabelNotifier::DefaultCategoryLabelNotifier(StorageService& storage, QObject* parent)
    : QObject(parent)
    , _storage(storage)
    , _state(StoredPreference::readString(storage.preferences(), labelKey)
                 .value_or(QString::fromLatin1(CategoryRegistry::fixedDefaultLabel))) {}

QFuture<void> DefaultCategoryLabelNotifier::updateLabel(const QString& label) {
    _state = label;
    emit stateChanged();
    PreferenceStore& preferences = _storage.preferences();
    // No context object, as in CategoriesController: the write may finish after this holder.
    return preferences.setString(labelKey, label).then([&preferences] {
        AuthCodeCategoryCache::updateCache(preferences);
    });
}
