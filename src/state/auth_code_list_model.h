#pragma once

#include "domain/auth_code.h"
#include "domain/category.h"
#include "state/arranged_list_model.h"
#include "state/auth_codes_controller.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <optional>

class AllCategories;

// What makes two rows the same account.
struct AccountIdOf {
    [[nodiscard]] const QString& operator()(const AuthCode& code) const { return code.id(); }
};

// Every account in stored order, for QML and for the sorting and filtering proxies above it. Rows
// keep their identity by account id: a new code is a dataChanged naming only the code's roles, a
// new order is a series of moves, so delegates keep their own state.
class AuthCodeListModel : public ArrangedListModel<AuthCode, AccountIdOf> {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        CurrentCodeRole,
        ValidUntilRole,
        ColorRole,
        SortOrderRole,
        CategoryIdRole,
        CategoryLabelRole,
        CategoryIconRole,
        CustomIconUrlRole,
        PredefinedIconRole,
        // Seconds per code.
        PeriodRole,
        // False when the secret does not decode: the account has no code to show or copy.
        SecretValidRole,
    };

    // Follows the controller's list from its current value on.
    explicit AuthCodeListModel(const AuthCodesController& controller, QObject* parent = nullptr);

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] const AuthCode& codeAt(int row) const { return rows().at(row); }

    // Brings the rows to the given list with the fewest structural changes.
    void apply(const QList<AuthCode>& codes);
    // Shows each account's category label and icon as the categories now are, so a renamed
    // category reaches every row at once; the accounts themselves keep what was read for them.
    void followCategories(const AllCategories& categories);

private:
    void _updateChanged(const QList<AuthCode>& codes);
    void _announceChanged(int first, int last, const QList<int>& roles);
    // True when a secret was met for the first time.
    bool _checkSecrets(const QList<AuthCode>& codes);
    void _forgetOtherSecrets(const QList<AuthCode>& codes);
    // The category offered now for the account's category; the account's own when none is.
    [[nodiscard]] std::optional<Category> _currentCategory(const AuthCodeCategory& category) const;

    // Whether each secret in the list decodes, worked out when an account arrives or changes, not
    // on every read.
    QHash<QString, bool> _secretDecodes;
    QPointer<const AllCategories> _categories;
};
