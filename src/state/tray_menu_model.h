#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

// The accounts the tray menu offers to copy a code from: a heading per category, then its
// accounts by name, in the order the account list shows them. Empty while the application is
// locked, so a locked application names no account anywhere.
class TrayMenuModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        LabelRole,
        // Empty for a heading.
        AccountIdRole,
    };
    enum Kind { CategoryHeading, Account };
    Q_ENUM(Kind)

    // accounts is a list with the roles of AuthCodeListModel, in the order to show.
    explicit TrayMenuModel(QAbstractItemModel& accounts, QObject* parent = nullptr);

    void setLocked(bool locked);
    [[nodiscard]] bool locked() const { return _locked; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    struct Entry {
        Kind kind;
        QString label;
        QString accountId;
    };

    void _rebuild();
    // The entries, gathered at the first read after a change: only an open menu reads them, and
    // gathering a long list at every change would cost start-up and each edit that time.
    [[nodiscard]] const QList<Entry>& _entries() const;
    [[nodiscard]] QList<Entry> _entriesFromAccounts() const;

    QPointer<QAbstractItemModel> _accounts;
    bool _locked = false;
    mutable std::optional<QList<Entry>> _gathered;
};
