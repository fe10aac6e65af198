/*
 * Starts from the stored label, reading a wrongly typed value as absent and then using the
 * registry's fixed label. An update notifies before the store write begins.
 */
#include "state/default_category_label_notifier.h"

#include "domain/category_registry.h"
#include "services/category_store.h"

DefaultCategoryLabelNotifier::DefaultCategoryLabelNotifier(CategoryStore& store, QObject* parent)
    : QObject(parent)
    , _store(store)
    , _state(store.defaultLabel(CategoryStore::WrongType::ReadsAsAbsent)
                 .value_or(QString::fromLatin1(CategoryRegistry::fixedDefaultLabel))) {}

QFuture<void> DefaultCategoryLabelNotifier::updateLabel(const QString& label) {
    _state = label;
    emit stateChanged();
    return _store.saveDefaultLabel(label);
}
