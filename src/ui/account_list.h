#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AppScope;
class AuthCodesController;
class CategoryFilterModel;
class CodeClipboard;
class QJSEngine;
class QQmlEngine;

// The accounts for QML: the list the home page shows (sorted and filtered), all accounts in the
// current order for the search page, and what a card can do to its account.
class AccountList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QAbstractItemModel* visible READ visible CONSTANT)
    Q_PROPERTY(QAbstractItemModel* all READ all CONSTANT)
    // Empty when the stored accounts were read and nothing is set aside; otherwise what happened
    // and where the data is kept.
    Q_PROPERTY(QString loadFailure READ loadFailure NOTIFY loadFailureChanged)
    // Whether lists set aside wait to be restored.
    Q_PROPERTY(bool canRestore READ canRestore NOTIFY loadFailureChanged)
    // Whether the stored accounts wait for a locked or silent keyring.
    Q_PROPERTY(bool waitingForKeyring READ waitingForKeyring NOTIFY waitingForKeyringChanged)

public:
    // Copies go through the given clipboard, which the application also clears on lock and quit.
    AccountList(AppScope& scope, CodeClipboard& clipboard, QObject* parent = nullptr);
    // With a clipboard of its own (marked secret, cleared after the default delay).
    explicit AccountList(AppScope& scope, QObject* parent = nullptr);
    [[nodiscard]] static AccountList* create(QQmlEngine* engine, QJSEngine*);
    ~AccountList() override;

    [[nodiscard]] QAbstractItemModel* visible() const;
    [[nodiscard]] QAbstractItemModel* all() const;
    [[nodiscard]] const QString& loadFailure() const { return _loadFailure; }
    [[nodiscard]] bool canRestore() const;
    [[nodiscard]] bool waitingForKeyring() const;

    // Asks the keyring again for the key of the stored accounts.
    Q_INVOKABLE void retryKeyring();
    // Brings back the accounts of every list, and the categories, set aside that can be read now.
    Q_INVOKABLE void restoreSetAside();

    // Puts the code on the system clipboard, marked secret and cleared later (see CodeClipboard);
    // false when the clipboard did not take it.
    Q_INVOKABLE bool copyCode(const QString& code) const;
    // Puts the account's otpauth link on the clipboard; false when there is no such account, its
    // secret does not decode or the clipboard did not take it. The link never passes through QML.
    Q_INVOKABLE bool copyLink(const QString& id) const;
    // The address of the account's link drawn as a QR code, for an Image.
    [[nodiscard]] Q_INVOKABLE static QUrl qrCodeUrl(const QString& id);
    Q_INVOKABLE void updateCodeColor(const QString& id, const QColor& color);
    Q_INVOKABLE void deleteCode(const QString& id);
    // A drag in the visible list, in the list's own convention (the new position counted before
    // the card was taken out), carried out on the whole list.
    Q_INVOKABLE void moveVisible(int oldIndex, int newIndex);
    // The account's row in the visible list; -1 when the category shown leaves it out.
    [[nodiscard]] Q_INVOKABLE int visibleRowOf(const QString& id) const;

signals:
    // Accounts that were not in the list before, however they came: the form, a review of
    // export links, an import.
    void accountsAdded(const QStringList& ids);

signals:
    void loadFailureChanged();
    void waitingForKeyringChanged();

private:
    // Either own is given or shared.
    AccountList(AppScope& scope, std::unique_ptr<CodeClipboard> own, CodeClipboard* shared,
                QObject* parent);
    void _noteAddedAccounts();
    [[nodiscard]] QString _describeLoadFailure() const;
    // Each empty when nothing of its kind is set aside.
    [[nodiscard]] QString _describeSetAsideAccounts() const;
    [[nodiscard]] QString _describeSetAsideCategories() const;
    // Why some set-aside categories stay aside; empty when none is left.
    QString _restoreSetAsideCategories();
    void _updateLoadFailure();
    // " It still cannot be read: <why>" after a restore that failed, else nothing.
    [[nodiscard]] QString _stillUnreadable() const;
    void _rememberKnownIds();

    AppScope& _scope;
    std::unique_ptr<CodeClipboard> _ownClipboard;
    CodeClipboard& _clipboard;
    AuthCodesController& _controller;
    CategoryFilterModel& _visible;
    QAbstractItemModel& _all;
    // Why the last restore left a list aside; before _loadFailure, which is made from it.
    QString _restoreFailure;
    QString _loadFailure;
    QSet<QString> _knownIds;
};
