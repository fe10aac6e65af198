/*
 * Keeps the rows of the sorted model whose account matches the selected category, and keeps the
 * sorted order by comparing source row positions. An account is found by mapping a sorted index
 * back to the list model's row.
 */
#include "state/category_filter_model.h"

#include "state/auth_code_list_model.h"
#include "state/selected_category_state.h"
#include "state/sorted_auth_codes_model.h"

CategoryFilterModel::CategoryFilterModel(SortedAuthCodesModel& sorted,
                                         const AuthCodeListModel& accounts,
                                         const SelectedCategoryState& selection, QObject* parent)
    : AuthCodeProxyModel(sorted, parent)
    , _sorted(sorted)
    , _accounts(accounts)
    , _selection(selection) {
    // Each selection change reruns the arrangement; the call in the constructor makes the rows
    // match the initial selection.
    connect(&selection, &SelectedCategoryState::changed, this, &CategoryFilterModel::rearrange);
    rearrange();
}

QList<AuthCode> CategoryFilterModel::codes() const {
    QList<AuthCode> codes;
    codes.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        codes.append(_codeAt(mapToSource(index(row))));
    return codes;
}

bool CategoryFilterModel::accepts(const QModelIndex& source) const {
    const std::optional<Category>& selected = _selection.value();
    return !selected || selected->matches(_codeAt(source).category());
}

bool CategoryFilterModel::before(const QModelIndex& a, const QModelIndex& b) const {
    return a.row() < b.row();
}

bool CategoryFilterModel::arrangedBy(const QList<int>& roles) const {
    // Of all data roles, only the category id role is reported as bearing on the arrangement.
    return roles.contains(AuthCodeListModel::CategoryIdRole);
}

const AuthCode& CategoryFilterModel::_codeAt(const QModelIndex& sortedIndex) const {
    return _accounts.codeAt(_sorted.mapToSource(sortedIndex).row());
}
