#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AuthCodesController;
class CategoryFilterModel;

// The accounts for QML: the list the home page shows (sorted and filtered), all accounts in the
// current order for the search page, and what a card can do to its account.
class AccountList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QAbstractItemModel* visible READ visible CONSTANT)
    Q_PROPERTY(QAbstractItemModel* all READ all CONSTANT)
    // Empty when the stored accounts were read; otherwise what happened and where they are kept.
    Q_PROPERTY(QString loadFailure READ loadFailure CONSTANT)

public:
    explicit AccountList(QObject* parent = nullptr);
    ~AccountList() override;

    [[nodiscard]] QAbstractItemModel* visible() const;
    [[nodiscard]] QAbstractItemModel* all() const;
    [[nodiscard]] const QString& loadFailure() const { return _loadFailure; }

    // Puts the code on the system clipboard; false when the clipboard did not take it.
    Q_INVOKABLE bool copyCode(const QString& code) const;
    Q_INVOKABLE void updateCodeColor(const QString& id, const QColor& color);
    Q_INVOKABLE void deleteCode(const QString& id);
    // A drag in the visible list, in the list's own convention (the new position counted before
    // the card was taken out), carried out on the whole list.
    Q_INVOKABLE void moveVisible(int oldIndex, int newIndex);

private:
    [[nodiscard]] static QString _describeLoadFailure();

    // None after a failed start-up, when there are no accounts to show.
    AuthCodesController* _controller = nullptr;
    CategoryFilterModel* _visible = nullptr;
    QAbstractItemModel* _all = nullptr;
    QString _loadFailure;
};
