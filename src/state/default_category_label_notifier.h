#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

class CategoryStore;

// Owns the label of the predefined category ("Personal" until the user renames it).
class DefaultCategoryLabelNotifier : public QObject {
    Q_OBJECT
public:
    explicit DefaultCategoryLabelNotifier(CategoryStore& store, QObject* parent = nullptr);

    [[nodiscard]] const QString& state() const { return _state; }
    // Shows the label at once, then stores it and rebuilds the category registry.
    QFuture<void> updateLabel(const QString& label);

signals:
    void stateChanged();

private:
    CategoryStore& _store;
    QString _state;
};
