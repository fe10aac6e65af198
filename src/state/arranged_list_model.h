#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <functional>

// A list model that reaches each new list of rows by removals, moves and insertions, never by a
// reset, so views keep the delegates (and their animations) of the rows that stay. `KeyOf` says
// which rows are the same item.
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
        _removeMissing(wanted);
        _moveOrInsert(wanted);
    }

    [[nodiscard]] const QList<Row>& rows() const { return _rows; }
    void replaceRow(int row, const Row& value) { _rows[row] = value; }

private:
    using Key = std::decay_t<std::invoke_result_t<KeyOf, const Row&>>;

    [[nodiscard]] static Key _keyOf(const Row& row) { return KeyOf{}(row); }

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

    void _moveOrInsert(const QList<Row>& wanted) {
        for (int target = 0; target < wanted.size(); ++target) {
            const Key key = _keyOf(wanted.at(target));
            if (target < _rows.size() && _keyOf(_rows.at(target)) == key)
                continue;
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

    QList<Row> _rows;
};
