#pragma once

#include "domain/search_field.h"

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// The search page's results: the accounts of the source list whose name or code contains the
// query, in the source's order. Follows the source as codes refresh.
class AuthCodeSearchModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // "name", "code" or "all".
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY fieldChanged)

public:
    explicit AuthCodeSearchModel(QObject* parent = nullptr);

    [[nodiscard]] const QString& query() const { return _query; }
    void setQuery(const QString& query);
    [[nodiscard]] QString field() const;
    void setField(const QString& name);

signals:
    void queryChanged();
    void fieldChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow,
                                        const QModelIndex& sourceParent) const override;

private:
    QString _query;
    SearchField _field = SearchField::all;
};
