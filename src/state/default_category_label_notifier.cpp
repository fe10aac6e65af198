#include "default_category_label_notifier.h"

#include "auth_code_category_cache.h"
#include "category_registry.h"
#include "preference_store.h"
#include "storage_service.h"

namespace {
const QString labelKey = QStringLiteral("default_category_label");
} // namespace

DefaultCategoryLabelNotifier::DefaultCategoryLabelNotifier(StorageService& storage, QObject* parent)
    : QObject(parent)
    , _storage(storage)
    , _state(storage.preferences().getString(labelKey).value_or(
          QString::fromLatin1(CategoryRegistry::fixedDefaultLabel))) {}

QFuture<void> DefaultCategoryLabelNotifier::updateLabel(const QString& label) {
    _state = label;
    emit stateChanged();
    PreferenceStore& preferences = _storage.preferences();
    return preferences.setString(labelKey, label).then(this, [&preferences] {
        AuthCodeCategoryCache::updateCache(preferences);
    });
}
