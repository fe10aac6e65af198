/*
 * Checks the notice AccountList gives in loadFailure when stored accounts, the settings file or
 * categories cannot be read, its wait for a silent keyring, and restoreSetAside, which brings
 * set-aside data back. Each test writes something into the fixture's preferences or their file and
 * calls restart so the stores load it again before an AccountList is built on the scope. A failed
 * restore keeps the data aside and adds " It still cannot be read: " with the reason; a successful
 * one clears canRestore once the merged data is saved.
 */
#include "app_scope_fixture.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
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
    void settingsFileRepairedByHandIsTakenBack();
    void unreadableCategoriesAreShownAndComeBackOnceRepaired();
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
    // A value that is not Base64 under the codes key cannot be decoded, so the list loads empty
    // and the notice names the key the raw value was kept under and the preferences file.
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
    // Truncated JSON makes the preference store set the whole file aside at setAsidePath and start
    // without it.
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
    // The list is sealed while the secret store still answers; made silent afterwards, the restart
    // cannot open it, which counts as waiting rather than as a failure, with nothing to restore.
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
    // One change signal, one row and the stored value unchanged: waiting neither rewrote nor set
    // aside the sealed list.
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(list.visible()->rowCount(), 1);
    QCOMPARE(fixture.store.stored(), sealed);
}

void AccountListTest::listSetAsideEarlierIsOfferedAndRestoredOnce() {
    AppScopeFixture fixture;
    const QList<AuthCode> earlier = {account(QStringLiteral("a")), account(QStringLiteral("b"))};
    // The earlier list of a and b sits under the unreadable key while b is also stored now with
    // the same secret; restoring gives two rows, so b is taken once.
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
    // canRestore drops only after the merged list is saved, which happens later, hence QTRY.
    QTRY_VERIFY(!list.canRestore());
    QVERIFY(list.loadFailure().isEmpty());
}

void AccountListTest::listThatStillCannotBeReadStaysAsideWithTheReason() {
    AppScopeFixture fixture;
    // Nothing can read this value, so restoring keeps it aside, unchanged, with the Base64 reason
    // appended to the notice.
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

// The user repairs the kept settings file by hand and presses Restore: its accounts join the
// ones added since, each once, its categories join by id, and its other entries are taken where
// nothing was chosen since.
void AccountListTest::settingsFileRepairedByHandIsTakenBack() {
    AppScopeFixture fixture;
    const QList<AuthCode> earlier = {account(QStringLiteral("a")), account(QStringLiteral("b"))};
    fixture.preferences().setString(StorageFixture::codesKey,
                                    fixture.store.seal(StorageFixture::jsonOf(earlier)));
    fixture.storeCustomCategories(QStringLiteral(R"([{"id":"w","label":"Work"}])"));
    fixture.preferences().setBool(QStringLiteral("kept_setting"), true);
    fixture.restart();
    // The restart above wrote the full file; its bytes are read back and the copy without its last
    // two bytes is written over it, so the next restart finds invalid JSON and sets the file
    // aside.
    const QString path = fixture.preferences().filePath();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray intact = file.readAll();
    file.close();
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(intact.chopped(2));
    file.close();
    fixture.restart();

    AccountList list(fixture.scope());
    const QString kept = fixture.preferences().setAsidePath();
    QVERIFY(list.canRestore());
    // Accounts and a category added after the file was set aside; the merge must keep them and
    // count b once.
    fixture.scope().authCodesControllerProvider().addCode(account(QStringLiteral("b")));
    fixture.scope().authCodesControllerProvider().addCode(account(QStringLiteral("new")));
    fixture.storeCustomCategories(QStringLiteral(R"([{"id":"h","label":"Home"}])"));

    list.restoreSetAside();
    // This first restore runs while the kept file is still broken, so the data stays aside with
    // the JSON reason.
    QVERIFY2(list.loadFailure().endsWith(QStringLiteral(
                 " It still cannot be read: The kept settings file is not valid JSON")),
             qPrintable(list.loadFailure()));
    QVERIFY(list.canRestore());

    QFile keptFile(kept);
    QVERIFY(keptFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Writing the intact bytes back stands for the repair by hand.
    keptFile.write(intact);
    keptFile.close();
    list.restoreSetAside();

    // The lists go once the merged one is saved.
    QTRY_VERIFY(!list.canRestore());
    QVERIFY2(list.loadFailure().isEmpty(), qPrintable(list.loadFailure()));
    QStringList ids = TestAccounts::idsOf(fixture.scope().authCodesControllerProvider().state());
    ids.sort();
    QCOMPARE(ids, (QStringList{"a", "b", "new"}));
    QCOMPARE(fixture.preferences().getBool(QStringLiteral("kept_setting")), true);
    QList<QString> categories;
    for (const CategoryData& category : fixture.store.categories().customCategories())
        categories.append(category.label());
    // The categories chosen since come first, then the kept one.
    QCOMPARE(categories, (QStringList{"Home", "Work"}));
    // Once taken back, the kept file is renamed with a .restored suffix.
    QVERIFY(!QFile::exists(kept));
    QVERIFY(QFile::exists(kept + QStringLiteral(".restored")));

    // A fresh restart shows the merge was saved: no notice and three accounts.
    fixture.restart();
    const AccountList after(fixture.scope());
    QVERIFY(after.loadFailure().isEmpty());
    QCOMPARE(fixture.scope().authCodesControllerProvider().state().size(), 3);
}

void AccountListTest::unreadableCategoriesAreShownAndComeBackOnceRepaired() {
    AppScopeFixture fixture;
    // The second entry has a number for its label and the third is a bare string; only the first
    // loads, and the other two go aside.
    fixture.storeCustomCategories(
        QStringLiteral(R"([{"id":"1","label":"Bank"},{"id":"7","label":12},"x"])"));
    fixture.restart();

    AccountList list(fixture.scope());
    QVERIFY2(list.loadFailure().startsWith(QStringLiteral(
                 "Categories that could not be read are set aside. Nothing was overwritten: they "
                 "are kept under \"custom_categories_unreadable\" in ")),
             qPrintable(list.loadFailure()));
    QVERIFY(list.canRestore());
    QCOMPARE(fixture.scope().categoriesControllerProvider().state().size(), 1);

    list.restoreSetAside();
    QVERIFY2(list.loadFailure().contains(QStringLiteral(" It still cannot be read: ")),
             qPrintable(list.loadFailure()));
    QCOMPARE(fixture.store.categories().setAsideCount(), 2);

    // Repaired by hand: one is a category of its own, the other one the list already has.
    fixture.preferences().setString(
        QString::fromLatin1(CategoryStore::unreadableCategoriesKey),
        QStringLiteral(R"([{"id":"7","label":"Seven"},{"id":"1","label":"Bank again"}])"));
    fixture.restart();
    AccountList repaired(fixture.scope());
    repaired.restoreSetAside();

    QVERIFY2(repaired.loadFailure().isEmpty(), qPrintable(repaired.loadFailure()));
    QVERIFY(!repaired.canRestore());
    QStringList labels;
    for (const CategoryData& category : fixture.scope().categoriesControllerProvider().state())
        labels.append(category.label());
    QCOMPARE(labels, (QStringList{"Bank", "Seven"}));
    QVERIFY(!fixture.preferences().contains(
        QString::fromLatin1(CategoryStore::unreadableCategoriesKey)));
}

QTEST_MAIN(AccountListTest)

#include "account_list_test.moc"
