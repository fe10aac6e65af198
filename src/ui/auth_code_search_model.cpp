#include "ui/auth_code_search_model.h"

#include "domain/auth_code_search.h"
#include "state/auth_code_list_model.h"

AuthCodeSearchModel::AuthCodeSearchModel(QObject* parent)
    : QSortFilterProxyModel(parent) {
    // A new code at each step can make an account match or stop matching; a refresh names only
    // the code's roles, so the filter must be keyed to one of them to look again.
    setDynamicSortFilter(true);
    setFilterRole(AuthCodeListModel::CurrentCodeRole);
}

void AuthCodeSearchModel::setQuery(const QString& query) {
    if (query == _query)
        return;
    _query = query;
    invalidateRowsFilter();
    emit queryChanged();
}

QString AuthCodeSearchModel::field() const {
    return AuthCodeSearch::fieldName(_field);
}

void AuthCodeSearchModel::setField(const QString& name) {
    const std::optional<SearchField> field = AuthCodeSearch::fieldFromName(name);
    if (!field || *field == _field)
        return;
    _field = *field;
    invalidateRowsFilter();
    emit fieldChanged();
}

bool AuthCodeSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (_query.isEmpty())
        return false;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return AuthCodeSearch::matches(row.data(AuthCodeListModel::NameRole).toString(),
                                   row.data(AuthCodeListModel::CurrentCodeRole).toString(), _query,
                                   _field);
}
