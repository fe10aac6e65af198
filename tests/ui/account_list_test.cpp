#include "app_scope_fixture.h"
#include "test_accounts.h"
#include "ui/account_list.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using TestAccounts::account;

// The accounts as QML sees them when the stored list could or could not be read.
class AccountListTest : public QObject {
    Q_OBJECT

private slots:
    void readableListGivesNoNotice();
    void unreadableListSaysWhatHappenedAndWhereTheDataIs();
    void unreadableSettingsFileSaysWhereItIsKept();
    void silentKeyringIsWaitedForAndTriedAgain();
    void listSetAsideEarlierIsOfferedAndRestoredOnce();
    void listThatStillCannotBeReadStaysAsideWithTheReason();
};

void AccountListTest::readableListGivesNoNotice() {
    AppScopeFixture fixture;
    fixture.storeCodes({{.id = QStringLiteral("a")}});
    const AccountList list(fixture.scope());
    QVERIFY(list.loadFailure().isEmpty());
    QCOMPARE(list.visible()->rowCount(), 1);
}

void AccountListTest::unreadableListSaysWhatHappenedAndWhereTheDataIs() {
    AppScopeFixture fixture;
    fixture.preferences().setString(StorageFixture::codesKey, QStringLiteral("not Base64 at all!"));
    fixture.restart();
    const AccountList list(fixture.scope());
    QCOMPARE(list.loadFailure(),
             QStringLiteral("Your stored accounts could not be read. Nothing was overwritten: the "
                            "data is kept under \"%1\" in %2.")
                 .arg(StorageFixture::unreadableKey, fixture.preferences().filePath()));
    QCOMPARE(list.visible()->rowCount(), 0);
}

void AccountListTest::unreadableSettingsFileSaysWhereItIsKept() {
    AppScopeFixture fixture;
    QFile file(fixture.preferences().filePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"auth_codes": {"te)");
    file.close();
    fixture.restart();

    const AccountList list(fixture.scope());
    const QString keptFile = fixture.preferences().setAsidePath();
    QVERIFY(!keptFile.isEmpty());
    QCOMPARE(list.loadFailure(),
             QStringLiteral("Your settings file could not be read. Nothing was overwritten: it is "
                            "kept as %1, and Tamsel started without it.")
                 .arg(keptFile));
}

void AccountListTest::silentKeyringIsWaitedForAndTriedAgain() {
    AppScopeFixture fixture;
    const QString sealed =
        fixture.store.seal(StorageFixture::jsonOf({account(QStringLiteral("a"))}));
    fixture.preferences().setString(StorageFixture::codesKey, sealed);
    fixture.store.secretStore().silent = true;
    fixture.restart();

    AccountList list(fixture.scope());
    QVERIFY(list.waitingForKeyring());
    QVERIFY(list.loadFailure().isEmpty());
    QVERIFY(!list.canRestore());
    QCOMPARE(list.visible()->rowCount(), 0);

    QSignalSpy waiting(&list, &AccountList::waitingForKeyringChanged);
    fixture.store.secretStore().silent = false;
    list.retryKeyring();
    QVERIFY(!list.waitingForKeyring());
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(list.visible()->rowCount(), 1);
    QCOMPARE(fixture.store.stored(), sealed);
}

void AccountListTest::listSetAsideEarlierIsOfferedAndRestoredOnce() {
    AppScopeFixture fixture;
    const QList<AuthCode> earlier = {account(QStringLiteral("a")), account(QStringLiteral("b"))};
    fixture.preferences().setString(StorageFixture::unreadableKey,
                                    fixture.store.seal(StorageFixture::jsonOf(earlier)));
    fixture.storeCodes({{.id = QStringLiteral("b"), .secret = earlier[1].secret()}});
    fixture.restart();

    AccountList list(fixture.scope());
    QCOMPARE(list.loadFailure(),
             QStringLiteral("Accounts that could not be read earlier are set aside. Nothing was "
                            "overwritten: the data is kept under \"%1\" in %2.")
                 .arg(StorageFixture::unreadableKey, fixture.preferences().filePath()));
    QVERIFY(list.canRestore());

    list.restoreSetAside();
    QCOMPARE(list.visible()->rowCount(), 2);
    QTRY_VERIFY(!list.canRestore());
    QVERIFY(list.loadFailure().isEmpty());
}

void AccountListTest::listThatStillCannotBeReadStaysAsideWithTheReason() {
    AppScopeFixture fixture;
    fixture.preferences().setString(StorageFixture::codesKey, QStringLiteral("not Base64 at all!"));
    fixture.restart();
    AccountList list(fixture.scope());
    QVERIFY(list.canRestore());

    list.restoreSetAside();
    QVERIFY(list.canRestore());
    QVERIFY(list.loadFailure().endsWith(
        QStringLiteral(" It still cannot be read: The stored account list is not valid Base64")));
    QCOMPARE(fixture.store.stored(StorageFixture::unreadableKey),
             QStringLiteral("not Base64 at all!"));
}

QTEST_MAIN(AccountListTest)

#include "account_list_test.moc"
