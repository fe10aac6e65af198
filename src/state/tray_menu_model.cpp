/*
 * Turns the account list model into a flat list for the tray menu: each category heading followed
 * by that category's accounts. Structural changes in the source model, data changes that touch the
 * name, category or secret-validity roles, and lock changes all call _rebuild. _rebuild resets the
 * model and drops the gathered entries. _entries then gathers them again only at the next rowCount
 * or data call. While locked, or once the source model is destroyed (the QPointer reads null), the
 * list is empty.
 */
#include "state/tray_menu_model.h"

#include "state/auth_code_list_model.h"

TrayMenuModel::TrayMenuModel(QAbstractItemModel& accounts, QObject* parent)
    : QAbstractListModel(parent)
    , _accounts(&accounts) {
    const auto rebuild = [this] { _rebuild(); };
    connect(&accounts, &QAbstractItemModel::modelReset, this, rebuild);
    connect(&accounts, &QAbstractItemModel::rowsInserted, this, rebuild);
    connect(&accounts, &QAbstractItemModel::rowsRemoved, this, rebuild);
    connect(&accounts, &QAbstractItemModel::rowsMoved, this, rebuild);
    connect(&accounts, &QAbstractItemModel::layoutChanged, this, rebuild);
    // Codes change every period; only a new name or category changes the menu.
    connect(&accounts, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // An empty role list means any role may have changed, so it rebuilds too. A change
                // that names only other roles, such as the code, leaves the menu as it is.
                if (roles.isEmpty() || roles.contains(AuthCodeListModel::NameRole) ||
                    roles.contains(AuthCodeListModel::CategoryLabelRole) ||
                    roles.contains(AuthCodeListModel::SecretValidRole))
                    _rebuild();
            });
    _rebuild();
}

void TrayMenuModel::setLocked(bool locked) {
    // Setting the same value returns early, so views are not reset for nothing.
    if (locked == _locked)
        return;
    _locked = locked;
    _rebuild();
}

QList<TrayMenuModel::Entry> TrayMenuModel::_entriesFromAccounts() const {
    // Categories in the order their first account is shown, each with its accounts in list order.
    QList<QString> categories;
    QHash<QString, QList<Entry>> accountsOf;
    // Example: rows A (Work), B (Home), C (Work) give Work heading, A, C, then Home heading, B. A
    // category's place comes from its first account.
    for (int row = 0; row < _accounts->rowCount(); ++row) {
        const QModelIndex index = _accounts->index(row, 0);
        // Without a code there is nothing to copy.
        if (!index.data(AuthCodeListModel::SecretValidRole).toBool())
            continue;
        const QString category = index.data(AuthCodeListModel::CategoryLabelRole).toString();
        // Checked before operator[] below, which inserts the key, so a new category is appended to
        // the order exactly once.
        if (!accountsOf.contains(category))
            categories.append(category);
        accountsOf[category].append({Account, index.data(AuthCodeListModel::NameRole).toString(),
                                     index.data(AuthCodeListModel::IdRole).toString()});
    }
    QList<Entry> entries;
    for (const QString& category : categories) {
        // Headings carry an empty account id.
        entries.append({CategoryHeading, category, {}});
        entries.append(accountsOf.value(category));
    }
    return entries;
}

void TrayMenuModel::_rebuild() {
    // The menu is rebuilt as a whole when it opens, so a reset costs nothing more.
    beginResetModel();
    // Cleared inside the reset, so views querying after endResetModel trigger a fresh gather
    // through _entries.
    _gathered.reset();
    endResetModel();
}

const QList<TrayMenuModel::Entry>& TrayMenuModel::_entries() const {
    if (!_gathered)
        _gathered = _locked || !_accounts ? QList<Entry>{} : _entriesFromAccounts();
    return *_gathered;
}

int TrayMenuModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_entries().size());
}

QVariant TrayMenuModel::data(const QModelIndex& index, int role) const {
    // checkIndex also rejects rows outside rowCount, so at() below only sees a row that exists in
    // _entries().
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = _entries().at(index.row());
    switch (role) {
    case KindRole:
        return entry.kind;
    // DisplayRole and LabelRole both give the label.
    case Qt::DisplayRole:
    case LabelRole:
        return entry.label;
    case AccountIdRole:
        return entry.accountId;
    default:
        return {};
    }
}

QHash<int, QByteArray> TrayMenuModel::roleNames() const {
    return {{KindRole, "kind"}, {LabelRole, "label"}, {AccountIdRole, "accountId"}};
}
