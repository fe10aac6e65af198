#include "default_category_label_notifier.h"

#include "auth_code_category_cache.h"
#include "category_registry.h"
#include "preference_store.h"
#include "storage_service.h"
#include "stored_preference.h"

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
