#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <functional>
#include <numeric>

// A list model that reaches each new list of rows by removals, moves and insertions, never by a
// reset, so views keep the delegates (and their animations) of the rows that stay. `KeyOf` says
// which rows are the same item. A new order that would take more single moves than are cheap to
// follow (every move makes the views and proxies above look again) is announced as one layout
// change instead, which keeps every persistent index on its item.
template <typename Row, typename KeyOf = std::identity>
class ArrangedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(_rows.size());
    }

protected:
    // Rows moved or kept keep their old value; the caller announces what changed in them.
    void arrangeRows(const QList<Row>& wanted) {
        // The two common cases, the first fill and a refresh that moves nothing, skip the key
        // sets, whose hashing is most of an arrangement's cost in a long list.
        if (_rows.isEmpty()) {
            _insertAll(wanted);
            return;
        }
        if (_keysInOrder(wanted))
            return;
        _removeMissing(wanted);
        QSet<Key> present;
        present.reserve(_rows.size());
        for (const Row& row : _rows)
            present.insert(_keyOf(row));
        QList<Key> keptOrder;
        keptOrder.reserve(_rows.size());
        for (const Row& row : wanted) {
            if (present.contains(_keyOf(row)))
                keptOrder.append(_keyOf(row));
        }
        if (_needsMoreMovesThan(keptOrder, _movesLimit()))
            _relayout(keptOrder);
        _moveOrInsert(wanted, present);
    }

    [[nodiscard]] const QList<Row>& rows() const { return _rows; }
    void replaceRow(int row, const Row& value) { _rows[row] = value; }

private:
    using Key = std::decay_t<std::invoke_result_t<KeyOf, const Row&>>;

    [[nodiscard]] static Key _keyOf(const Row& row) { return KeyOf{}(row); }

    void _insertAll(const QList<Row>& wanted) {
        if (wanted.isEmpty())
            return;
        beginInsertRows({}, 0, static_cast<int>(wanted.size()) - 1);
        _rows = wanted;
        endInsertRows();
    }

    [[nodiscard]] bool _keysInOrder(const QList<Row>& wanted) const {
        return std::equal(_rows.cbegin(), _rows.cend(), wanted.cbegin(), wanted.cend(),
                          [](const Row& a, const Row& b) { return _keyOf(a) == _keyOf(b); });
    }

    // Moves are announced one by one while their total cost, which grows with the list, stays
    // small; a short list animates any new order.
    [[nodiscard]] qsizetype _movesLimit() const {
        return std::max<qsizetype>(16, 100'000 / std::max<qsizetype>(1, _rows.size()));
    }

    // Counts the moves that bring the rows into `order`, stopping past `limit`.
    [[nodiscard]] bool _needsMoreMovesThan(const QList<Key>& order, qsizetype limit) const {
        QList<Key> current;
        current.reserve(_rows.size());
        for (const Row& row : _rows)
            current.append(_keyOf(row));
        qsizetype moves = 0;
        for (qsizetype target = 0; target < order.size() && target < current.size(); ++target) {
            if (current.at(target) == order.at(target))
                continue;
            const qsizetype found = current.indexOf(order.at(target), target + 1);
            if (found < 0)
                continue;
            current.move(found, target);
            if (++moves > limit)
                return true;
        }
        return false;
    }

    // Puts the rows in `order` (keys of rows present) as one layout change.
    void _relayout(const QList<Key>& order) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QHash<Key, qsizetype> position;
        position.reserve(order.size());
        for (qsizetype index = 0; index < order.size(); ++index)
            if (!position.contains(order.at(index)))
                position.insert(order.at(index), index);
        QList<int> oldRows(_rows.size());
        std::iota(oldRows.begin(), oldRows.end(), 0);
        std::stable_sort(oldRows.begin(), oldRows.end(), [&](int a, int b) {
            return position.value(_keyOf(_rows.at(a))) < position.value(_keyOf(_rows.at(b)));
        });
        QList<int> newRowOf(_rows.size());
        QList<Row> arranged;
        arranged.reserve(_rows.size());
        for (qsizetype newRow = 0; newRow < oldRows.size(); ++newRow) {
            newRowOf[oldRows.at(newRow)] = static_cast<int>(newRow);
            arranged.append(_rows.at(oldRows.at(newRow)));
        }
        _rows = std::move(arranged);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after.append(this->index(newRowOf.at(index.row())));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // Rows that no longer belong go first, in runs, from the bottom up.
    void _removeMissing(const QList<Row>& wanted) {
        QSet<Key> kept;
        kept.reserve(wanted.size());
        for (const Row& row : wanted)
            kept.insert(_keyOf(row));
        const auto stays = [&](int row) { return kept.contains(_keyOf(_rows.at(row))); };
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

    // New rows arrive in runs of consecutive rows; `present` holds the keys of the rows already
    // there.
    void _moveOrInsert(const QList<Row>& wanted, const QSet<Key>& present) {
        for (int target = 0; target < wanted.size(); ++target) {
            const Key key = _keyOf(wanted.at(target));
            if (target < _rows.size() && _keyOf(_rows.at(target)) == key)
                continue;
            if (!present.contains(key)) {
                target = _insertRun(wanted, present, target);
                continue;
            }
            int found = target + 1;
            while (found < _rows.size() && _keyOf(_rows.at(found)) != key)
                ++found;
            if (found < _rows.size()) {
                beginMoveRows({}, found, found, {}, target);
                _rows.move(found, target);
                endMoveRows();
            } else {
                beginInsertRows({}, target, target);
                _rows.insert(target, wanted.at(target));
                endInsertRows();
            }
        }
        // Rows with a repeated key are what is left beyond the new length.
        if (_rows.size() > wanted.size()) {
            beginRemoveRows({}, static_cast<int>(wanted.size()),
                            static_cast<int>(_rows.size()) - 1);
            _rows.remove(wanted.size(), _rows.size() - wanted.size());
            endRemoveRows();
        }
    }

    // Inserts the new rows from `first` on as one range; returns the last row inserted.
    int _insertRun(const QList<Row>& wanted, const QSet<Key>& present, int first) {
        int last = first;
        while (last + 1 < wanted.size() && !present.contains(_keyOf(wanted.at(last + 1))))
            ++last;
        beginInsertRows({}, first, last);
        QList<Row> joined = _rows.first(first);
        joined.append(wanted.sliced(first, last - first + 1));
        joined.append(_rows.sliced(first));
        _rows = std::move(joined);
        endInsertRows();
        return last;
    }

    QList<Row> _rows;
};
