#pragma once

#include "domain/sort_option.h"
#include "state/auth_code_proxy_model.h"

class AuthCodeListModel;
class SortOptionState;

// The accounts in the order the sort option holds, over the list model. In manual order the
// stored positions decide; otherwise ties keep their stored order. A new option moves rows.
class SortedAuthCodesModel : public AuthCodeProxyModel {
    Q_OBJECT
public:
    SortedAuthCodesModel(AuthCodeListModel& source, const SortOptionState& sortOption,
                         QObject* parent = nullptr);

protected:
    [[nodiscard]] bool accepts(const QModelIndex& source) const override;
    [[nodiscard]] bool before(const QModelIndex& a, const QModelIndex& b) const override;
    [[nodiscard]] bool arrangedBy(const QList<int>& roles) const override;

private:
    AuthCodeListModel& _source;
    const SortOptionState& _sortOption;
};
