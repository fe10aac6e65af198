#pragma once

#include "domain/category.h"
#include "domain/sort_option.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AllCategories;
class AppScope;
class QJSEngine;
class QQmlEngine;
class SelectedCategoryState;
class SortOptionState;

// What narrows and orders the home list, for the filter chips and the sort menu. Categories are
// named by the id an account of that category carries.
class SortAndFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(SortOptions::SortOption sortOption READ sortOption WRITE setSortOption NOTIFY
                   sortOptionChanged)
    // The selected category's id, empty for all categories.
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)
    // The categories offered, in order: [{ id, label, icon (code point) }].
    Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)

public:
    explicit SortAndFilter(AppScope& scope, QObject* parent = nullptr);
    [[nodiscard]] static SortAndFilter* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] SortOption sortOption() const;
    void setSortOption(SortOption option);
    [[nodiscard]] QString selectedCategory() const;
    [[nodiscard]] QVariantList categories() const;

    // The "All" chip: clears the selection.
    Q_INVOKABLE void chooseAll();
    // A category's chip: selects it, or clears the selection when it is the selected one.
    Q_INVOKABLE void chooseCategory(const QString& id);
    // Selects the category whatever was selected before; an unknown id changes nothing.
    Q_INVOKABLE void selectCategory(const QString& id);

signals:
    void sortOptionChanged();
    void selectedCategoryChanged();
    void categoriesChanged();

private:
    [[nodiscard]] std::optional<Category> _categoryWithId(const QString& id) const;

    SortOptionState& _sortOption;
    SelectedCategoryState& _selected;
    // None when the stored categories cannot be read: then only "All" is offered.
    AllCategories* _categories = nullptr;
};
