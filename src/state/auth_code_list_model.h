#pragma once

#include "domain/auth_code.h"

#include <QAbstractListModel>
#include <QList>

// An account list for QML. Rows keep their identity by account id: a new code is a dataChanged
// on that row, a new order is a series of moves, so delegates keep their own state.
class AuthCodeListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        CurrentCodeRole,
        ValidUntilRole,
        ColorRole,
        SortOrderRole,
        CategoryIdRole,
        CategoryLabelRole,
        CategoryIconRole,
        CustomIconUrlRole,
        PredefinedIconRole,
    };

    // Follows a derived account list (the filtered or the sorted one) from its current value on.
    template <typename Source>
    explicit AuthCodeListModel(const Source& source, QObject* parent = nullptr)
        : QAbstractListModel(parent) {
        connect(&source, &Source::changed, this, [this, &source] { apply(source.value()); });
        apply(source.value());
    }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to the given list with the fewest structural changes.
    void apply(const QList<AuthCode>& codes);

private:
    void _removeMissing(const QList<AuthCode>& codes);
    void _moveOrInsert(const QList<AuthCode>& codes);
    void _updateChanged(const QList<AuthCode>& codes);

    QList<AuthCode> _rows;
};
