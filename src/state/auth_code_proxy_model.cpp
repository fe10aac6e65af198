#include "state/auth_code_proxy_model.h"

#include <QSet>
#include <algorithm>

AuthCodeProxyModel::AuthCodeProxyModel(QAbstractItemModel& source, QObject* parent)
    : QAbstractListModel(parent)
    , _source(source) {
    const auto follow = [this] { rearrange(); };
    connect(&source, &QAbstractItemModel::rowsInserted, this, follow);
    connect(&source, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(&source, &QAbstractItemModel::rowsMoved, this, follow);
    connect(&source, &QAbstractItemModel::layoutChanged, this, follow);
    connect(&source, &QAbstractItemModel::modelReset, this, follow);
    connect(&source, &QAbstractItemModel::dataChanged, this,
            &AuthCodeProxyModel::_forwardDataChanged);
}

int AuthCodeProxyModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant AuthCodeProxyModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return mapToSource(index).data(role);
}

QHash<int, QByteArray> AuthCodeProxyModel::roleNames() const {
    return _source.roleNames();
}

QModelIndex AuthCodeProxyModel::mapToSource(const QModelIndex& index) const {
    return index.isValid() ? QModelIndex(_rows.at(index.row())) : QModelIndex();
}

void AuthCodeProxyModel::rearrange() {
    const QList<QPersistentModelIndex> wanted = _arrangement();
    _removeMissing(wanted);
    _moveOrInsert(wanted);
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
    std::stable_sort(wanted.begin(), wanted.end(),
                     [this](const QPersistentModelIndex& a, const QPersistentModelIndex& b) {
                         return before(a, b);
                     });
    return wanted;
}

// Rows whose source row went (their index is no longer valid) or that no longer belong go first,
// in runs, from the bottom up.
void AuthCodeProxyModel::_removeMissing(const QList<QPersistentModelIndex>& wanted) {
    const QSet<QPersistentModelIndex> kept(wanted.cbegin(), wanted.cend());
    const auto stays = [&](int row) {
        return _rows.at(row).isValid() && kept.contains(_rows.at(row));
    };
    for (auto row = static_cast<int>(_rows.size()) - 1; row >= 0; --row) {
        if (stays(row))
            continue;
        int first = row;
        while (first > 0 && !stays(first - 1))
            --first;
        beginRemoveRows({}, first, row);
        _rows.remove(first, row - first + 1);
        endRemoveRows();
        row = first;
    }
}

void AuthCodeProxyModel::_moveOrInsert(const QList<QPersistentModelIndex>& wanted) {
    for (int target = 0; target < wanted.size(); ++target) {
        const QPersistentModelIndex& index = wanted.at(target);
        if (target < _rows.size() && _rows.at(target) == index)
            continue;
        int found = target + 1;
        while (found < _rows.size() && _rows.at(found) != index)
            ++found;
        if (found < _rows.size()) {
            beginMoveRows({}, found, found, {}, target);
            _rows.move(found, target);
            endMoveRows();
        } else {
            beginInsertRows({}, target, target);
            _rows.insert(target, index);
            endInsertRows();
        }
    }
}

// A change that can move or hide rows rearranges first; then the changed rows are announced in
// runs of consecutive rows.
void AuthCodeProxyModel::_forwardDataChanged(const QModelIndex& first, const QModelIndex& last,
                                             const QList<int>& roles) {
    if (roles.isEmpty() || arrangedBy(roles))
        rearrange();
    QList<int> changedRows;
    for (int row = 0; row < _rows.size(); ++row) {
        const int sourceRow = _rows.at(row).row();
        if (sourceRow >= first.row() && sourceRow <= last.row())
            changedRows.append(row);
    }
    for (qsizetype start = 0; start < changedRows.size();) {
        qsizetype end = start;
        while (end + 1 < changedRows.size() && changedRows.at(end + 1) == changedRows.at(end) + 1)
            ++end;
        emit dataChanged(index(changedRows.at(start)), index(changedRows.at(end)), roles);
        start = end + 1;
    }
}
