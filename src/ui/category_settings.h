#pragma once

#include "domain/category_data.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppScope;
class CategoriesController;
class DefaultCategoryLabelNotifier;
class QJSEngine;
class QQmlEngine;

// The categories section of the settings: the default label, the custom categories and the
// operations on them. The dialogs trim and check the names before they call in; what arrives
// here is stored as given.
class CategorySettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString defaultLabel READ defaultLabel NOTIFY defaultLabelChanged)
    // [{ id (without prefix), label, icon (code point), customIconUrl (text, or null) }]
    Q_PROPERTY(QVariantList customCategories READ customCategories NOTIFY customCategoriesChanged)
    // The glyphs offered for a category, in the order the icon choice shows them.
    Q_PROPERTY(QVariantList offeredIcons READ offeredIcons CONSTANT)
    // What a new category starts with.
    Q_PROPERTY(int folderIcon READ folderIcon CONSTANT)
    // What a category gets with an auto-detected favicon.
    Q_PROPERTY(int globeIcon READ globeIcon CONSTANT)
    // The default category's icon.
    Q_PROPERTY(int defaultIcon READ defaultIcon CONSTANT)

public:
    explicit CategorySettings(AppScope& scope, QObject* parent = nullptr);
    [[nodiscard]] static CategorySettings* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] QString defaultLabel() const;
    [[nodiscard]] QVariantList customCategories() const;
    // As QML reads them: [{ id, label, icon, customIconUrl }], the address null when there is none.
    [[nodiscard]] static QVariantList describe(const QList<CategoryData>& categories);
    [[nodiscard]] QVariantList offeredIcons() const;
    [[nodiscard]] int folderIcon() const;
    [[nodiscard]] int globeIcon() const;
    [[nodiscard]] int defaultIcon() const;

    // customIconUrl: an address, or null (or undefined) for none.
    Q_INVOKABLE void add(const QString& label, int icon, const QVariant& customIconUrl);
    // Replaces label, icon and address; null clears a stored address.
    Q_INVOKABLE void update(const QString& id, const QString& label, int icon,
                            const QVariant& customIconUrl);
    Q_INVOKABLE void remove(const QString& id);
    Q_INVOKABLE void updateDefaultLabel(const QString& label);

signals:
    void defaultLabelChanged();
    void customCategoriesChanged();

private:
    // None after a failed start-up, or when the stored categories cannot be read: the section
    // then shows the default row alone and the operations do nothing.
    DefaultCategoryLabelNotifier& _defaultLabel;
    // None when the stored categories cannot be read: then there are none to show or change.
    CategoriesController* _categories = nullptr;
};
