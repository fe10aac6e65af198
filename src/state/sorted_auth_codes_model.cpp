/*
 * Orders the list model's rows with AuthCodeSorter and keeps every row. The rows are sorted again
 * when the option changes or a name or id changes.
 */
#include "state/sorted_auth_codes_model.h"

#include "domain/auth_code_sorter.h"
#include "state/auth_code_list_model.h"
#include "state/sort_option_state.h"

SortedAuthCodesModel::SortedAuthCodesModel(AuthCodeListModel& source,
                                           const SortOptionState& sortOption, QObject* parent)
    : AuthCodeProxyModel(source, parent)
    , _source(source)
    , _sortOption(sortOption) {
    connect(&sortOption, &SortOptionState::changed, this, &SortedAuthCodesModel::rearrange);
    // Sorted once at construction, so the view starts in order before any option change.
    rearrange();
}

bool SortedAuthCodesModel::accepts(const QModelIndex&) const {
    return true;
}

bool SortedAuthCodesModel::before(const QModelIndex& a, const QModelIndex& b) const {
    // Both indexes are source rows, read as codes from the list model.
    return AuthCodeSorter::before(_source.codeAt(a.row()), _source.codeAt(b.row()),
                                  _sortOption.value());
}

// Names and ids order the list; a new code, colour or icon never moves a row.
bool SortedAuthCodesModel::arrangedBy(const QList<int>& roles) const {
    return roles.contains(AuthCodeListModel::NameRole) || roles.contains(AuthCodeListModel::IdRole);
}
