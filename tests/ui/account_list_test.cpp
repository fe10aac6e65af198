#include "app_scope_fixture.h"
#include "ui/account_list.h"

#include <QFile>
#include <QTest>

// The accounts as QML sees them when the stored list could or could not be read.
class AccountListTest : public QObject {
    Q_OBJECT

private slots:
    void readableListGivesNoNotice();
    void unreadableListSaysWhatHappenedAndWhereTheDataIs();
    void unreadableSettingsFileSaysWhereItIsKept();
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

QTEST_MAIN(AccountListTest)

#include "account_list_test.moc"
