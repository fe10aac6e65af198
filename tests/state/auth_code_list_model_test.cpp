/*
 * Checks that the home list's model, a category filter over the sorted accounts, follows the
 * AuthCodesController's list through edits, reorders, sort and filter changes. It must do this
 * with row-level inserts, removes, moves and dataChanged, never a reset or layout change.
 * ObservedModel attaches a QAbstractItemModelTester and signal spies before any row exists, so
 * every structural signal is both validated and counted. apply drives one named change, and
 * expectedRows recomputes the rows independently with AuthCodeSorter and CategoryFilter. The
 * structural tests flush posted events before comparing. The remaining tests check the period,
 * secret-validity and category roles as views read them.
 */
#include "app_scope_fixture.h"
#include "domain/auth_code_sorter.h"
#include "domain/category_filter.h"
#include "domain/material_icons.h"
#include "state/auth_code_list_model.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/category_filter_model.h"
#include "state/default_category_label_notifier.h"
#include "state/selected_category_state.h"
#include "state/sort_option_state.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// A function, not a global: the category's prefix is itself a global of another file.
AuthCodeCategory work() {
    // The id "5" is the one categoryShownFollowsTheCategories gets by adding its category with
    // fixture.now at 5, and the one apply's categorySelected filter names, so accounts built with
    // this category match both.
    return AuthCodeCategory::custom(QStringLiteral("5"), QStringLiteral("Work"),
                                    MaterialIcons::work);
}

// Every field but id, name and category is fixed, so the tests can tell rows apart only by these
// three and by what they change afterwards.
AuthCode account(const QString& id, const QString& name,
                 const AuthCodeCategory& category = AuthCodeCategory::defaultCategory()) {
    return {id,
            name,
            QStringLiteral("JBSWY3DPEHPK3PXP"),
            QStringLiteral("------"),
            DateTime::fromMillisecondsLocal(0),
            0xFF2196F3,
            0,
            category};
}

// Counts rows, not signals: a structural change of several rows may come as one signal.
int rowsIn(const QSignalSpy& spy) {
    int rows = 0;
    // Each rowsInserted or rowsRemoved emission carries (parent, first, last); for example an
    // insert of rows 0 to 2 in one signal adds 2 - 0 + 1 = 3.
    for (const QList<QVariant>& arguments : spy)
        rows += arguments.at(2).toInt() - arguments.at(1).toInt() + 1;
    return rows;
}

// The home list's model (the accounts sorted, then filtered) observed from before its first row:
// every structural signal is checked by the tester and counted here.
struct ObservedModel {
    // The tester and the spies are declared after model, so they are built once the reference is
    // bound; being built before the first addCode, they see the model from empty, and QtTest mode
    // turns any tester complaint into a failure of the running test.
    explicit ObservedModel(AppScopeFixture& fixture)
        : controller(fixture.scope().authCodesControllerProvider())
        , model(fixture.scope().filteredAuthCodesProvider())
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest) {}

    [[nodiscard]] QStringList ids() const { return column(AuthCodeListModel::IdRole); }
    // Reads one role for each row, in the model's current row order, as strings.
    [[nodiscard]] QStringList column(int role) const {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values.append(model.data(model.index(row), role).toString());
        return values;
    }

    AuthCodesController& controller;
    CategoryFilterModel& model;
    QAbstractItemModelTester tester;
    // Each spy keeps the arguments of every emission; rowsIn sums the inserted and removed ranges,
    // and the tests read dataChanged's index pair and role list.
    QSignalSpy inserted{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy removed{&model, &QAbstractItemModel::rowsRemoved};
    QSignalSpy moved{&model, &QAbstractItemModel::rowsMoved};
    QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};
    // reset and layoutChanged are never cleared by the tests, so checking them for zero covers the
    // setup as well as the change.
    QSignalSpy reset{&model, &QAbstractItemModel::modelReset};
    QSignalSpy layoutChanged{&model, &QAbstractItemModel::layoutChanged};
};

// Each change is applied to the three accounts a (Charlie), b (Alpha, Work) and c (Bravo) set up
// by rowsFollowTheListByIdentity.
enum class Change {
    codeRefreshed,
    reordered,
    sortedAlphabetically,
    accountAdded,
    accountDeleted,
    categorySelected,
    accountWithAnExistingIdAdded,
};

void apply(Change change, AppScopeFixture& fixture, AuthCodesController& controller) {
    // A snapshot taken before the change; codeRefreshed relies on it holding at least two
    // accounts.
    const QList<AuthCode> codes = controller.state();
    switch (change) {
    case Change::codeRefreshed:
        // codes[1] is b; only its current code differs, so only b's row should report dataChanged.
        controller.updateCode(codes[1].copyWith({.currentCode = QStringLiteral("123456")}));
        break;
    case Change::reordered:
        // The new index counts slots in the list before removal, so 3 is past the last of three:
        // a, b, c becomes b, c, a.
        controller.reorderCodes(0, 3);
        break;
    case Change::sortedAlphabetically:
        // By name, Alpha, Bravo, Charlie puts b, c, a in that order without touching any
        // sortOrder.
        fixture.scope().currentSortOptionProvider().set(SortOption::Alphabetical);
        break;
    case Change::accountAdded:
        // The added account is numbered after the largest sortOrder, so it lands last: a, b, c, d.
        controller.addCode(account(QStringLiteral("d"), QStringLiteral("Delta")));
        break;
    case Change::accountDeleted:
        controller.deleteCode(QStringLiteral("b"));
        break;
    case Change::categorySelected:
        // Only b carries the Work category, so a and c are filtered out: two rows removed.
        fixture.scope().selectedCategoryProvider().set(Category::customCategory(
            CategoryData(QStringLiteral("5"), QStringLiteral("Work"), MaterialIcons::work)));
        break;
    case Change::accountWithAnExistingIdAdded:
        // The controller keeps both accounts with id "a"; the model must give the second its own
        // row rather than merging it into the first.
        controller.addCode(account(QStringLiteral("a"), QStringLiteral("Again")));
        break;
    }
}

// The rows the home list should show, worked out from the list with the domain's own rules.
QList<AuthCode> expectedRows(AppScopeFixture& fixture) {
    AppScope& scope = fixture.scope();
    // Sorting first and filtering second mirrors the model chain, so the result is the expected
    // row order.
    return CategoryFilter::filtered(
        AuthCodeSorter::sorted(scope.authCodesControllerProvider().state(),
                               scope.currentSortOptionProvider().value()),
        scope.selectedCategoryProvider().value());
}

} // namespace

class AuthCodeListModelTest : public QObject {
    Q_OBJECT

private slots:
    void rowsFollowTheListByIdentity_data();
    void rowsFollowTheListByIdentity();
    void rowsEqualTheListAfterAnySequenceOfChanges();
    void periodAndSecretValidityReachTheViews_data();
    void periodAndSecretValidityReachTheViews();
    void editingASecretBackToValidAnnouncesIt();
    void categoryShownFollowsTheCategories_data();
    void categoryShownFollowsTheCategories();
};

// expectedChangedIds holds the ids named by dataChanged ranges, sorted; inserted and removed count
// rows, not signals; expectedMoves only says whether any rowsMoved came.
void AuthCodeListModelTest::rowsFollowTheListByIdentity_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<QStringList>("expectedChangedIds");
    QTest::addColumn<int>("expectedInsertedRows");
    QTest::addColumn<int>("expectedRemovedRows");
    QTest::addColumn<bool>("expectedMoves");

    QTest::newRow("code refreshed: dataChanged on that row only")
        << Change::codeRefreshed << QStringList{"a", "b", "c"} << QStringList{"b"} << 0 << 0
        << false;
    // Reordering renumbers every sortOrder, so every row also gets its new data.
    QTest::newRow("reordered: moves, not remove and insert")
        << Change::reordered << QStringList{"b", "c", "a"} << QStringList{"a", "b", "c"} << 0 << 0
        << true;
    // Sorting leaves every field of every account as it was, so no dataChanged is expected.
    QTest::newRow("sorted alphabetically: moves only")
        << Change::sortedAlphabetically << QStringList{"b", "c", "a"} << QStringList{} << 0 << 0
        << true;
    QTest::newRow("account added: one row inserted")
        << Change::accountAdded << QStringList{"a", "b", "c", "d"} << QStringList{} << 1 << 0
        << false;
    QTest::newRow("account deleted: one row removed")
        << Change::accountDeleted << QStringList{"a", "c"} << QStringList{} << 0 << 1 << false;
    QTest::newRow("category selected: the others removed")
        << Change::categorySelected << QStringList{"b"} << QStringList{} << 0 << 2 << false;
    // The duplicate goes last as an insert of one row; the first "a" keeps its place.
    QTest::newRow("account with an existing id added: a row of its own")
        << Change::accountWithAnExistingIdAdded << QStringList{"a", "b", "c", "a"} << QStringList{}
        << 1 << 0 << false;
}

// With the default sort the three rows stay in the order added (a, b, c), not by name, which the
// first comparison confirms.
void AuthCodeListModelTest::rowsFollowTheListByIdentity() {
    QFETCH(Change, change);
    QFETCH(QStringList, expectedIds);
    QFETCH(QStringList, expectedChangedIds);
    QFETCH(int, expectedInsertedRows);
    QFETCH(int, expectedRemovedRows);
    QFETCH(bool, expectedMoves);

    AppScopeFixture fixture;
    ObservedModel observed(fixture);
    observed.controller.addCode(account(QStringLiteral("a"), QStringLiteral("Charlie")));
    observed.controller.addCode(account(QStringLiteral("b"), QStringLiteral("Alpha"), work()));
    observed.controller.addCode(account(QStringLiteral("c"), QStringLiteral("Bravo")));
    // Flushes posted events so the model has caught up before it is read.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(observed.ids(), (QStringList{"a", "b", "c"}));
    QCOMPARE(rowsIn(observed.inserted), 3);

    // Persistent indexes are taken per id before the change; Qt moves them with reported inserts,
    // removes and moves, and drops them on a reset.
    std::map<QString, QPersistentModelIndex> rowOf;
    for (int row = 0; row < observed.model.rowCount(); ++row)
        rowOf.emplace(observed.ids().at(row), QPersistentModelIndex(observed.model.index(row)));
    // Clearing these spies leaves only the change's own signals to count.
    for (QSignalSpy* spy :
         {&observed.inserted, &observed.removed, &observed.moved, &observed.changed})
        spy->clear();

    apply(change, fixture, observed.controller);
    QCoreApplication::sendPostedEvents();

    QCOMPARE(observed.ids(), expectedIds);
    QCOMPARE(observed.column(AuthCodeListModel::CurrentCodeRole).size(), expectedIds.size());
    QStringList changedIds;
    // Each dataChanged range is read as row numbers in the model's final order and mapped to ids;
    // sorting makes the comparison ignore emission order.
    for (const QList<QVariant>& arguments : observed.changed) {
        const auto first = arguments.at(0).toModelIndex();
        const auto last = arguments.at(1).toModelIndex();
        for (int row = first.row(); row <= last.row(); ++row)
            changedIds.append(observed.ids().at(row));
    }
    changedIds.sort();
    QCOMPARE(changedIds, expectedChangedIds);
    QCOMPARE(rowsIn(observed.inserted), expectedInsertedRows);
    QCOMPARE(rowsIn(observed.removed), expectedRemovedRows);
    // Only whether a move happened is compared, not how many rowsMoved signals came.
    QCOMPARE(!observed.moved.isEmpty(), expectedMoves);
    QCOMPARE(observed.reset.count(), 0);
    QCOMPARE(observed.layoutChanged.count(), 0);

    // A row that stays keeps its identity: its persistent index follows it to its new place.
    for (const auto& [id, index] : rowOf) {
        // Ids that are gone (b after deletion) or now appear twice (a after the duplicate) have no
        // single expected row, so they are skipped.
        if (expectedIds.count(id) != 1)
            continue;
        QVERIFY2(index.isValid(), qPrintable(id));
        QCOMPARE(index.row(), expectedIds.indexOf(id));
    }
    // Values are checked as well as ids, for example b's code becoming 123456 after codeRefreshed.
    const auto codes = expectedRows(fixture);
    for (qsizetype row = 0; row < codes.size(); ++row) {
        QCOMPARE(
            observed.model.data(observed.model.index(int(row)), AuthCodeListModel::CurrentCodeRole),
            codes[row].currentCode());
    }
}

// A randomized run: 300 turns of 1 to 4 random changes each, then the whole model is compared role
// by role with expectedRows, and no reset may have happened.
void AuthCodeListModelTest::rowsEqualTheListAfterAnySequenceOfChanges() {
    AppScopeFixture fixture;
    ObservedModel observed(fixture);
    AuthCodesController& controller = observed.controller;
    // A fixed seed makes every run draw the same sequence, so a failure can be replayed.
    QRandomGenerator random(20240601);
    int nextId = 0;
    // bounded(n) returns 0 to n - 1.
    const auto pick = [&](int bound) { return int(random.bounded(bound)); };
    // No filter, the default category, and the Work category that accounts from work() carry.
    const std::optional<Category> filters[] = {
        std::nullopt, Category::predefined(AuthCodeCategory::defaultCategory()),
        Category::customCategory(
            CategoryData(QStringLiteral("5"), QStringLiteral("Work"), MaterialIcons::work))};
    const SortOption orders[] = {SortOption::Manual, SortOption::Alphabetical, SortOption::Recent};

    for (int turn = 0; turn < 300; ++turn) {
        for (int step = pick(4); step >= 0; --step) {
            const QList<AuthCode> codes = controller.state();
            const int size = int(codes.size());
            // With an empty list only case 0 can run, since every other case indexes into codes.
            switch (pick(size == 0 ? 1 : 8)) {
            case 0: {
                const QString id = QString::number(nextId++);
                controller.addCode(account(id, QStringLiteral("n") + QString::number(pick(50)),
                                           pick(2) ? work() : AuthCodeCategory::defaultCategory()));
                break;
            }
            case 1:
                // Adds a second account with an existing id, renamed "dup".
                controller.addCode(codes[pick(size)].copyWith({.name = QStringLiteral("dup")}));
                break;
            case 2:
                controller.deleteCode(codes[pick(size)].id());
                break;
            case 3:
                controller.updateCode(
                    codes[pick(size)].copyWith({.currentCode = QString::number(pick(1'000'000))}));
                break;
            case 4:
                // A new index of size is allowed and means past the end.
                controller.reorderCodes(pick(size), pick(size + 1));
                break;
            case 5:
                fixture.scope().currentSortOptionProvider().set(orders[pick(3)]);
                break;
            case 6:
                fixture.scope().selectedCategoryProvider().set(filters[pick(3)]);
                break;
            // Cases 7 recolours an account with a random 32-bit value.
            default:
                controller.updateCodeColor(codes[pick(size)].id(), random.generate());
                break;
            }
        }
        // Flushed once per turn, so several changes may reach the model together.
        QCoreApplication::sendPostedEvents();

        const QList<AuthCode> expected = expectedRows(fixture);
        QCOMPARE(observed.model.rowCount(), int(expected.size()));
        for (int row = 0; row < observed.model.rowCount(); ++row) {
            const QModelIndex index = observed.model.index(row);
            QCOMPARE(index.data(AuthCodeListModel::IdRole).toString(), expected[row].id());
            QCOMPARE(index.data(AuthCodeListModel::NameRole).toString(), expected[row].name());
            QCOMPARE(index.data(AuthCodeListModel::CurrentCodeRole).toString(),
                     expected[row].currentCode());
            QCOMPARE(index.data(AuthCodeListModel::ColorRole).toUInt(), expected[row].color());
            QCOMPARE(index.data(AuthCodeListModel::SortOrderRole).toLongLong(),
                     expected[row].sortOrder());
        }
    }
    QCOMPARE(observed.reset.count(), 0);
}

// Both the upper-case secret and its lower-case form grouped by spaces must count as valid; the
// last two rows must not.
void AuthCodeListModelTest::periodAndSecretValidityReachTheViews_data() {
    QTest::addColumn<QString>("secret");
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("secretValid");

    QTest::newRow("default account") << QStringLiteral("JBSWY3DPEHPK3PXP") << 30 << true;
    QTest::newRow("60-second account") << QStringLiteral("JBSWY3DPEHPK3PXP") << 60 << true;
    QTest::newRow("grouped lower-case secret")
        << QStringLiteral("jbsw y3dp ehpk 3pxp") << 30 << true;
    QTest::newRow("invalid secret") << QStringLiteral("NOT-BASE32!") << 30 << false;
    QTest::newRow("invalid secret, 90 s") << QStringLiteral("ABC1") << 90 << false;
}

// Read through the sorting and filtering proxies, as the home list reads them.
void AuthCodeListModelTest::periodAndSecretValidityReachTheViews() {
    QFETCH(QString, secret);
    QFETCH(int, period);
    QFETCH(bool, secretValid);
    AppScopeFixture fixture;
    ObservedModel observed(fixture);
    // Only the period is set in OtpParameters; its other fields keep their defaults.
    observed.controller.addCode(
        account(QStringLiteral("a"), QStringLiteral("Account"))
            .copyWith({.secret = secret, .parameters = OtpParameters{.period = period}}));

    // No posted events are flushed here, so the row must already be there when addCode returns.
    QCOMPARE(observed.model.rowCount(), 1);
    const QModelIndex index = observed.model.index(0, 0);
    QCOMPARE(index.data(AuthCodeListModel::PeriodRole).toInt(), period);
    QCOMPARE(index.data(AuthCodeListModel::SecretValidRole).toBool(), secretValid);
    // The role names are what views bind to, so they are checked along with the values.
    QCOMPARE(observed.model.roleNames().value(AuthCodeListModel::PeriodRole), "period");
    QCOMPARE(observed.model.roleNames().value(AuthCodeListModel::SecretValidRole), "secretValid");
}

// Takes the row's index once and reads it after each secret change; the row stays at 0 throughout.
void AuthCodeListModelTest::editingASecretBackToValidAnnouncesIt() {
    AppScopeFixture fixture;
    ObservedModel observed(fixture);
    const AuthCode valid = account(QStringLiteral("a"), QStringLiteral("Account"));
    const AuthCode broken = valid.copyWith({.secret = QStringLiteral("BROKEN1")});
    observed.controller.addCode(broken);
    const QModelIndex index = observed.model.index(0, 0);
    QCOMPARE(index.data(AuthCodeListModel::SecretValidRole).toBool(), false);

    observed.changed.clear();
    observed.controller.updateCode(valid);
    QCOMPARE(index.data(AuthCodeListModel::SecretValidRole).toBool(), true);
    // A dataChanged with an empty role list stands for every role, so it counts as announcing
    // validity too.
    const bool announced = std::any_of(
        observed.changed.cbegin(), observed.changed.cend(), [](const QList<QVariant>& arguments) {
            const auto roles = arguments.at(2).value<QList<int>>();
            return roles.isEmpty() || roles.contains(AuthCodeListModel::SecretValidRole);
        });
    QVERIFY(announced);

    // And broken again: an answer once given is not kept for another secret.
    observed.controller.updateCode(broken);
    QCOMPARE(index.data(AuthCodeListModel::SecretValidRole).toBool(), false);
}

enum class CategoryChange { renamed, defaultRenamed, deleted };

// The fixture's default category starts labelled "Personal"; each row gives what the
// custom-category row and the default row show afterwards.
void AuthCodeListModelTest::categoryShownFollowsTheCategories_data() {
    QTest::addColumn<CategoryChange>("change");
    // What the custom account's and the default account's rows show afterwards.
    QTest::addColumn<QString>("customLabel");
    QTest::addColumn<int>("customIcon");
    QTest::addColumn<QString>("defaultLabel");

    // The rename also changes the icon, so the custom row's icon must become person's code point.
    QTest::newRow("custom category renamed, new icon")
        << CategoryChange::renamed << QStringLiteral("Clients") << MaterialIcons::person.codePoint
        << QStringLiteral("Personal");
    // Only the default row's label changes; the custom row keeps Work.
    QTest::newRow("default label changed")
        << CategoryChange::defaultRenamed << QStringLiteral("Work") << MaterialIcons::work.codePoint
        << QStringLiteral("Home");
    // The account still names the category; it shows what was read for it.
    QTest::newRow("custom category deleted")
        << CategoryChange::deleted << QStringLiteral("Work") << MaterialIcons::work.codePoint
        << QStringLiteral("Personal");
}

// A change of the categories reaches the rows at once, announced for the category's roles, while
// the accounts stay as they were.
void AuthCodeListModelTest::categoryShownFollowsTheCategories() {
    QFETCH(CategoryChange, change);
    QFETCH(QString, customLabel);
    QFETCH(int, customIcon);
    QFETCH(QString, defaultLabel);
    AppScopeFixture fixture;
    CategoriesController& categories = fixture.scope().categoriesControllerProvider();
    // Setting the fixture's clock to 5 before adding the category is what makes its id "5", the id
    // work() and the calls below use.
    fixture.now = 5;
    (void)categories.addCategory(QStringLiteral("Work"), MaterialIcons::work, std::nullopt);
    // Built after the category exists, so the rows can show its label and icon from the start.
    ObservedModel observed(fixture);
    observed.controller.addCode(account(QStringLiteral("c"), QStringLiteral("Custom"), work()));
    observed.controller.addCode(account(QStringLiteral("d"), QStringLiteral("Default")));
    // Snapshot of the accounts, compared at the end to show that category changes never rewrite
    // them.
    const QList<AuthCode> before = observed.controller.state();

    observed.changed.clear();
    switch (change) {
    case CategoryChange::renamed:
        (void)categories.updateCategory(QStringLiteral("5"), QStringLiteral("Clients"),
                                        MaterialIcons::person, std::nullopt);
        break;
    case CategoryChange::defaultRenamed:
        (void)fixture.scope().defaultCategoryLabelProvider().updateLabel(QStringLiteral("Home"));
        break;
    case CategoryChange::deleted:
        (void)categories.deleteCategory(QStringLiteral("5"));
        break;
    }

    // Neither order nor membership changes; only what the rows show.
    QCOMPARE(observed.ids(), (QStringList{QStringLiteral("c"), QStringLiteral("d")}));
    QCOMPARE(observed.column(AuthCodeListModel::CategoryLabelRole),
             (QStringList{customLabel, defaultLabel}));
    QCOMPARE(observed.model.index(0, 0).data(AuthCodeListModel::CategoryIconRole).toInt(),
             customIcon);
    // Here the role list must name CategoryLabelRole explicitly; an empty list is not accepted.
    const bool announced = std::any_of(observed.changed.cbegin(), observed.changed.cend(),
                                       [](const QList<QVariant>& arguments) {
                                           return arguments.at(2).value<QList<int>>().contains(
                                               AuthCodeListModel::CategoryLabelRole);
                                       });
    // After deletion the rows keep showing Work, so no announcement is required.
    if (change != CategoryChange::deleted)
        QVERIFY(announced);
    QCOMPARE(observed.controller.state(), before);
}

// A core application without GUI is enough; it provides the event loop that sendPostedEvents and
// the models rely on.
QTEST_GUILESS_MAIN(AuthCodeListModelTest)
#include "auth_code_list_model_test.moc"
