#pragma once

#include "domain/auth_code.h"
#include "state/auth_code_proxy_model.h"

class AuthCodeListModel;
class SelectedCategoryState;
class SortedAuthCodesModel;

// The accounts of the category the selection holds, in the sorted model's order; all of them
// when no category is selected. A new selection removes and inserts rows.
class CategoryFilterModel : public AuthCodeProxyModel {
    Q_OBJECT
public:
    CategoryFilterModel(SortedAuthCodesModel& sorted, const AuthCodeListModel& accounts,
                        const SelectedCategoryState& selection, QObject* parent = nullptr);

    // The accounts the rows show, top to bottom.
    [[nodiscard]] QList<AuthCode> codes() const;

protected:
    [[nodiscard]] bool accepts(const QModelIndex& source) const override;
    [[nodiscard]] bool before(const QModelIndex& a, const QModelIndex& b) const override;
    [[nodiscard]] bool arrangedBy(const QList<int>& roles) const override;

private:
    [[nodiscard]] const AuthCode& _codeAt(const QModelIndex& sortedIndex) const;

    SortedAuthCodesModel& _sorted;
    const AuthCodeListModel& _accounts;
    const SelectedCategoryState& _selection;
};
