/*
 * Shows the accepted rows of a source model in its own order by keeping one persistent source
 * index per row. Every structural change of the source, and any data change that `arrangedBy` says
 * can move or hide rows, recomputes the whole wanted list in `_arrangement` and hands it to
 * `arrangeRows`, which turns the difference into removals, moves and inserts. Data and role names
 * are read straight from the source through the stored index, and source data changes are passed
 * on under this model's row numbers.
 */
#include "state/auth_code_proxy_model.h"

#include <algorithm>

AuthCodeProxyModel::AuthCodeProxyModel(QAbstractItemModel& source, QObject* parent)
    : ArrangedListModel(parent)
    , _source(source) {
    // No signal is mapped incrementally: each of them leads to the same full recomputation of the
    // wanted list.
    const auto follow = [this] { rearrange(); };
    connect(&source, &QAbstractItemModel::rowsInserted, this, follow);
    connect(&source, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(&source, &QAbstractItemModel::rowsMoved, this, follow);
    connect(&source, &QAbstractItemModel::layoutChanged, this, follow);
    connect(&source, &QAbstractItemModel::modelReset, this, follow);
    connect(&source, &QAbstractItemModel::dataChanged, this,
            &AuthCodeProxyModel::_forwardDataChanged);
}

QVariant AuthCodeProxyModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // A persistent index follows its source row across the source's own inserts, removals and
    // moves, so this read reaches the right account without any remapping here.
    return mapToSource(index).data(role);
}

QHash<int, QByteArray> AuthCodeProxyModel::roleNames() const {
    return _source.roleNames();
}

QModelIndex AuthCodeProxyModel::mapToSource(const QModelIndex& index) const {
    return index.isValid() ? QModelIndex(rows().at(index.row())) : QModelIndex();
}

void AuthCodeProxyModel::rearrange() {
    const QList<QPersistentModelIndex> wanted = _arrangement();
    arrangeRows(wanted);
}

QList<QPersistentModelIndex> AuthCodeProxyModel::_arrangement() const {
    QList<QPersistentModelIndex> wanted;
    const int count = _source.rowCount();
    wanted.reserve(count);
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = _source.index(row, 0);
        if (accepts(index))
            wanted.append(index);
    }
    // A stable sort keeps rows that `before` does not order in the source's order, as the header
    // promises.
    std::stable_sort(wanted.begin(), wanted.end(),
                     [this](const QPersistentModelIndex& a, const QPersistentModelIndex& b) {
                         return before(a, b);
                     });
    return wanted;
}

// A change that can move or hide rows rearranges first; then the changed rows are announced in
// runs of consecutive rows.
void AuthCodeProxyModel::_forwardDataChanged(const QModelIndex& first, const QModelIndex& last,
                                             const QList<int>& roles) {
    // An empty role list means any role may have changed, so it counts as a change that can
    // rearrange. Rearranging first lets the rows found below be numbered in the new order.
    if (roles.isEmpty() || arrangedBy(roles))
        rearrange();
    QList<int> changedRows;
    for (int row = 0; row < rows().size(); ++row) {
        // Every row is checked against the source range, so a change of one source row costs a
        // pass over the whole list.
        const int sourceRow = rows().at(row).row();
        if (sourceRow >= first.row() && sourceRow <= last.row())
            changedRows.append(row);
    }
    // Changed rows 2, 3, 4 and 7 give two signals, one for rows 2 to 4 and one for row 7 alone.
    for (qsizetype start = 0; start < changedRows.size();) {
        qsizetype end = start;
        while (end + 1 < changedRows.size() && changedRows.at(end + 1) == changedRows.at(end) + 1)
            ++end;
        emit dataChanged(index(changedRows.at(start)), index(changedRows.at(end)), roles);
        start = end + 1;
    }
}
