#pragma once

#include "state/arranged_list_model.h"

#include <QList>
#include <QPersistentModelIndex>

// A view of an account model that keeps some of its rows in an order of its own. Whatever
// changes, below or in the arrangement, reaches views as row insertions, removals and moves,
// never as a reset or a new layout: delegates stay with their accounts and can animate.
class AuthCodeProxyModel : public ArrangedListModel<QPersistentModelIndex> {
    Q_OBJECT
public:
    explicit AuthCodeProxyModel(QAbstractItemModel& source, QObject* parent = nullptr);

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The source row a row shows.
    [[nodiscard]] QModelIndex mapToSource(const QModelIndex& index) const;

protected:
    // Whether the source row belongs in this view.
    [[nodiscard]] virtual bool accepts(const QModelIndex& source) const = 0;
    // Whether `a` goes strictly before `b`; rows neither goes before keep the source's order.
    [[nodiscard]] virtual bool before(const QModelIndex& a, const QModelIndex& b) const = 0;
    // Whether a change of these roles can change what `accepts` or `before` says.
    [[nodiscard]] virtual bool arrangedBy(const QList<int>& roles) const = 0;

    // Brings the rows to the arrangement now asked for.
    void rearrange();

private:
    [[nodiscard]] QList<QPersistentModelIndex> _arrangement() const;
    void _forwardDataChanged(const QModelIndex& first, const QModelIndex& last,
                             const QList<int>& roles);

    QAbstractItemModel& _source;
};
