/*
 * Keeps an in-memory copy of the custom categories. Each change builds an altered copy, installs
 * it with stateChanged(), then hands the whole list to the store. New ids are the injected clock's
 * reading written as decimal text.
 */
#include "state/categories_controller.h"

#include "services/category_store.h"

#include <QPromise>

CategoriesController::CategoriesController(CategoryStore& store, Clock clock, QObject* parent)
    : QObject(parent)
    , _store(store)
    , _clock(std::move(clock))
    , _state(store.customCategories()) {}

void CategoriesController::_setState(QList<CategoryData> categories) {
    _state = std::move(categories);
    emit stateChanged();
}

QFuture<void> CategoriesController::_save() {
    return _store.saveCustomCategories(_state);
}

QFuture<void> CategoriesController::addCategory(const QString& label, const IconGlyph& icon,
                                                const std::optional<QString>& customIconUrl) {
    QList<CategoryData> categories = _state;
    categories.append(CategoryData(QString::number(_clock()), label, icon, customIconUrl));
    _setState(std::move(categories));
    return _save();
}

QList<CategoryData> CategoriesController::addCategories(const QStringList& labels,
                                                        const IconGlyph& icon) {
    if (labels.isEmpty())
        return {};
    QList<CategoryData> categories = _state;
    QList<CategoryData> added;
    // One clock reading, offset by position: three labels read at 1000 get ids 1000, 1001 and
    // 1002.
    const qint64 now = _clock();
    for (qsizetype i = 0; i < labels.size(); ++i)
        added.append(CategoryData(QString::number(now + i), labels.at(i), icon));
    categories.append(added);
    _setState(std::move(categories));
    (void)_save();
    return added;
}

QFuture<void>
CategoriesController::updateCategory(const QString& id, const QString& label, const IconGlyph& icon,
                                     const std::optional<std::optional<QString>>& customIconUrl) {
    QList<CategoryData> categories = _state;
    for (CategoryData& category : categories) {
        // Every entry with a matching id is rebuilt. An id that matches none leaves the list as it
        // was, but it still notifies and saves.
        if (category.id() == id)
            category =
                CategoryData(id, label, icon, customIconUrl.value_or(category.customIconUrl()));
    }
    _setState(std::move(categories));
    return _save();
}

QFuture<void> CategoriesController::deleteCategory(const QString& id) {
    QList<CategoryData> categories = _state;
    // Every entry with this id is removed; when none matches, the list is still notified and
    // saved.
    categories.removeIf([&](const CategoryData& category) { return category.id() == id; });
    _setState(std::move(categories));
    return _save();
}

QFuture<void> CategoriesController::refreshCategories() {
    // Like the other operations, a failure fails the returned future instead of escaping into
    // whichever event handler started the refresh.
    QPromise<void> promise;
    // The promise is started and finished within this call, so the returned future is already
    // complete, holding either nothing or the exception thrown while reading the store.
    promise.start();
    try {
        _setState(_store.customCategories());
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
    return promise.future();
}
