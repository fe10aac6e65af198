/*
 * Checks the tray menu model built over the sorted account list: each custom category the accounts
 * use is stored first, then the accounts, then the model is made and its lock state set. rowsOf
 * flattens the rows into strings, so each case compares the whole menu at once. A
 * QAbstractItemModelTester watches every model, so each change it signals must also be consistent.
 */
#include "app_scope_fixture.h"
#include "state/app_scope.h"
#include "state/auth_codes_controller.h"
#include "state/sorted_auth_codes_model.h"
#include "state/tray_menu_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {
// Two custom categories, "5" labelled Work and "6" labelled Bank; the seeds refer to them as
// "custom_5" and "custom_6".
const QString workAndBank = QStringLiteral(R"([{"id":"5","label":"Work","icon":"59641"},)"
                                           R"({"id":"6","label":"Bank","icon":"59641"}])");

// Each row as "Heading" or "  name=id", so a table can spell out the whole menu.
QStringList rowsOf(const TrayMenuModel& model) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        const QString label = index.data(TrayMenuModel::LabelRole).toString();
        rows.append(index.data(TrayMenuModel::KindRole).toInt() == TrayMenuModel::CategoryHeading
                        ? label
                        : QStringLiteral("  ") + label + u'=' +
                              index.data(TrayMenuModel::AccountIdRole).toString());
    }
    return rows;
}

// The sort order is the id read as a number, so ids "1", "2" and so on sort in list order. When no
// category is given, the seed keeps its default category, which the menu heads "Personal".
AccountSeed seed(const QString& id, const QString& name, std::optional<QString> category = {}) {
    AccountSeed account{.id = id, .name = name, .sortOrder = id.toLongLong()};
    if (category)
        account.category = category;
    return account;
}
} // namespace

class TrayMenuModelTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheAccountsOnlyWhileUnlocked_data() {
        QTest::addColumn<QList<AccountSeed>>("accounts");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QStringList>("expectedRows");

        const QList<AccountSeed> mixed{seed("1", "mail", "custom_5"), seed("2", "forum"),
                                       seed("3", "vpn", "custom_5"), seed("4", "bank", "custom_6")};
        // The expected headings follow the order in which each category's first account appears:
        // Work (mail=1), Personal (forum=2), Bank (bank=4), and vpn=3 joins Work.
        QTest::newRow("grouped by category, in list order")
            << mixed << false << QStringList{"Work",      "  mail=1", "  vpn=3", "Personal",
                                             "  forum=2", "Bank",     "  bank=4"};
        QTest::newRow("locked: no account named") << mixed << true << QStringList{};
        QTest::newRow("no accounts") << QList<AccountSeed>{} << false << QStringList{};
        // An account whose secret does not decode has no code to copy.
        QTest::newRow("an account without a code is left out")
            << QList<AccountSeed>{seed("1", "mail"),
                                  {.id = "2", .name = "broken", .secret = "1!", .sortOrder = 2}}
            << false << QStringList{"Personal", "  mail=1"};
    }

    void listsTheAccountsOnlyWhileUnlocked() {
        QFETCH(QList<AccountSeed>, accounts);
        QFETCH(bool, locked);
        QFETCH(QStringList, expectedRows);
        // The categories and codes are stored before the model is made, so the controller finds
        // them when it first reads.
        AppScopeFixture fixture;
        fixture.storeCustomCategories(workAndBank);
        fixture.storeCodes(accounts);
        TrayMenuModel model(fixture.scope().sortedAuthCodesProvider());
        QAbstractItemModelTester tester(&model);

        model.setLocked(locked);

        QCOMPARE(rowsOf(model), expectedRows);
    }

    // Locking empties the menu at once; unlocking brings back what the list holds then.
    void followsTheLockAndTheList() {
        AppScopeFixture fixture;
        fixture.storeCodes({seed("1", "mail")});
        TrayMenuModel model(fixture.scope().sortedAuthCodesProvider());
        QAbstractItemModelTester tester(&model);
        QCOMPARE(rowsOf(model), (QStringList{"Personal", "  mail=1"}));

        model.setLocked(true);
        QCOMPARE(rowsOf(model), QStringList{});

        AuthCodesController& controller = fixture.scope().authCodesControllerProvider();
        // The account is deleted while the menu is locked, so the menu cannot show the change yet;
        // the unlock that follows must read the list as it stands then, which is why the menu
        // comes back empty.
        controller.deleteCode(QStringLiteral("1"));
        model.setLocked(false);
        QCOMPARE(rowsOf(model), QStringList{});
    }
};

// Runs with a core application only, since no window is needed.
QTEST_GUILESS_MAIN(TrayMenuModelTest)
#include "tray_menu_model_test.moc"
