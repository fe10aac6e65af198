#pragma once

#include "domain/category_data.h"
#include "domain/clock.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

class CategoryStore;

// Owns the user's custom categories. Each change shows at once, then is stored and the category
// registry rebuilt; the returned future covers both.
class CategoriesController : public QObject {
    Q_OBJECT
public:
    // Throws when the stored list cannot be read.
    CategoriesController(CategoryStore& store, Clock clock, QObject* parent = nullptr);

    [[nodiscard]] const QList<CategoryData>& state() const { return _state; }

    QFuture<void> addCategory(const QString& label, const IconGlyph& icon,
                              const std::optional<QString>& customIconUrl);
    // Several at once, as an import brings them: one change, one save, and ids that do not
    // collide although they come from the same clock reading. Returns the categories made.
    QList<CategoryData> addCategories(const QStringList& labels, const IconGlyph& icon);
    // A custom icon address that is not given keeps the stored one; one given as none clears it.
    QFuture<void> updateCategory(const QString& id, const QString& label, const IconGlyph& icon,
                                 const std::optional<std::optional<QString>>& customIconUrl = {});
    QFuture<void> deleteCategory(const QString& id);
    // Reads the stored list again, after something other than this controller (an import) wrote
    // it; the registry was rebuilt by that write.
    QFuture<void> refreshCategories();
    // Replaces the list with what a merge with other computers came to: one change, one save.
    QFuture<void> replaceWithSynced(QList<CategoryData> categories) {
        _setState(std::move(categories));
        return _save();
    }

signals:
    void stateChanged();

private:
    void _setState(QList<CategoryData> categories);
    QFuture<void> _save();

    CategoryStore& _store;
    Clock _clock;
    QList<CategoryData> _state;
};
