/*
 * Checks the views derived from the account list. SortedAuthCodesModel orders the controller's
 * accounts by the current SortOption, CategoryFilterModel narrows that to the selected category,
 * and CategoryCounts tallies the accounts of each known category. The Change enum names edits that
 * prepare and apply perform on a Views bundle. The same edits drive checks that values read right
 * after an edit are current, and that the models report edits as row inserts, removals, moves and
 * data changes. QAbstractItemModelTester watches both models throughout, and QPersistentModelIndex
 * checks show that rows stay on their account as order and filter change.
 */
#include "app_scope_fixture.h"
#include "domain/material_icons.h"
#include "state/all_categories.h"
#include "state/auth_code_list_model.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/category_counts.h"
#include "state/category_filter_model.h"
#include "state/default_category_label_notifier.h"
#include "state/selected_category_state.h"
#include "state/sort_option_state.h"
#include "state/sorted_auth_codes_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Counts = QList<std::pair<Category, int>>;

// One custom category with id 5; accounts whose category is custom_5 belong to it.
const QString workCategories =
    QStringLiteral(R"([{"id":"5","label":"Work","icon":"59641","customIconUrl":null}])");

QStringList idsOf(const QList<AuthCode>& codes) {
    QStringList ids;
    for (const AuthCode& code : codes)
        ids.append(code.id());
    return ids;
}

// The account ids a model shows, top to bottom.
QStringList idsOf(const QAbstractItemModel& model) {
    // Reads IdRole from each row, so it works on the sorted and the filtered model alike.
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.index(row, 0).data(AuthCodeListModel::IdRole).toString());
    return ids;
}

// "label=count" per category, in the categories' order.
QStringList textOf(const Counts& counts) {
    QStringList lines;
    for (const auto& [category, count] : counts)
        lines.append(category.label() + u'=' + QString::number(count));
    return lines;
}

// By default the account gets the predefined category's id; passing std::nullopt gives a record
// with no category at all.
AccountSeed seed(const QString& id, const QString& name,
                 const std::optional<QString>& category = AuthCodeCategory::defaultId) {
    return {.id = id, .name = name, .category = category};
}

// Built the way the scope builds the predefined category with the label Personal, so it compares
// equal in filters and counts.
Category personal() {
    return Category::predefined(AuthCodeCategory::withLabel(QStringLiteral("Personal")));
}

// The icon is fixed at work; as the deleted-category row shows, the filter matches the id even
// when the label matches no stored category.
Category custom(const QString& id, const QString& label) {
    return Category::customCategory(CategoryData(id, label, MaterialIcons::work));
}

// Everything a test reads, created as the screens would, the models checked for consistency on
// every change.
struct Views {
    // Members are initialized in declaration order, so the testers are created after the models
    // they watch, and they check every later signal from both.
    explicit Views(AppScopeFixture& fixture)
        : controller(fixture.scope().authCodesControllerProvider())
        , categories(fixture.scope().categoriesControllerProvider())
        , defaultLabel(fixture.scope().defaultCategoryLabelProvider())
        , sortOption(fixture.scope().currentSortOptionProvider())
        , selected(fixture.scope().selectedCategoryProvider())
        , sorted(fixture.scope().sortedAuthCodesProvider())
        , filtered(fixture.scope().filteredAuthCodesProvider())
        , counts(fixture.scope().categoryCounts())
        , sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest)
        , filteredTester(&filtered, QAbstractItemModelTester::FailureReportingMode::QtTest) {}

    AuthCodesController& controller;
    CategoriesController& categories;
    DefaultCategoryLabelNotifier& defaultLabel;
    SortOptionState& sortOption;
    SelectedCategoryState& selected;
    SortedAuthCodesModel& sorted;
    CategoryFilterModel& filtered;
    CategoryCounts& counts;
    QAbstractItemModelTester sortedTester;
    QAbstractItemModelTester filteredTester;
};

// Each value names one edit; prepare sets up what it needs, apply performs it, and the data rows
// give its expected effects.
enum class Change {
    accountAdded,
    threeAccountsAdded,
    sortOptionSet,
    sortOptionSetAndSetBack,
    sortOptionKeepingTheOrder,
    categorySelected,
    categoryExcludingNothingSelected,
    customCategoryAdded,
    defaultLabelRenamed,
    equalListReplacesTheState,
    codeRefreshed,
    accountMovedToAnotherCategory,
};

// Accounts already in alphabetical order, two in the predefined category and one in "Work".
QList<AccountSeed> threeAccounts() {
    return {seed(QStringLiteral("1"), QStringLiteral("Alpha")),
            seed(QStringLiteral("2"), QStringLiteral("Beta")),
            seed(QStringLiteral("3"), QStringLiteral("Gamma"), QStringLiteral("custom_5"))};
}

// Each new account is in custom category 5, labelled Work, so it adds to the Work count.
AuthCode newAccount(const QString& id, const QString& name) {
    return {
        id,
        name,
        QStringLiteral("JBSWY3DPEHPK3PXP"),
        QStringLiteral("------"),
        DateTime::fromMillisecondsLocal(0),
        0xFF2196F3,
        0,
        AuthCodeCategory::custom(QStringLiteral("5"), QStringLiteral("Work"), MaterialIcons::work)};
}

// What a change needs in place before it is observed.
void prepare(Change change, Views& views) {
    // Deleting account 3, the only one outside the predefined category, leaves a list where
    // selecting Personal hides nothing.
    if (change == Change::categoryExcludingNothingSelected) {
        views.controller.deleteCode(QStringLiteral("3"));
    }
}

void apply(Change change, Views& views) {
    // Snapshot taken before the edit, so the cases below can refer to accounts by position.
    const QList<AuthCode> codes = views.controller.state();
    switch (change) {
    case Change::accountAdded:
        views.controller.addCode(newAccount(QStringLiteral("0"), QStringLiteral("Aardvark")));
        break;
    case Change::threeAccountsAdded:
        for (const QString& id : {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")})
            views.controller.addCode(newAccount(id, QStringLiteral("Added ") + id));
        break;
    case Change::sortOptionSet:
        views.sortOption.set(SortOption::Recent);
        break;
    case Change::sortOptionSetAndSetBack:
        views.sortOption.set(SortOption::Recent);
        // Set back to Manual, which restores the stored order.
        views.sortOption.set(SortOption::Manual);
        break;
    case Change::sortOptionKeepingTheOrder:
        // threeAccounts is already alphabetical, so this option leaves every row where it is.
        views.sortOption.set(SortOption::Alphabetical);
        break;
    case Change::categorySelected:
        views.selected.set(personal());
        break;
    case Change::categoryExcludingNothingSelected:
        views.selected.set(personal());
        break;
    case Change::customCategoryAdded:
        (void)views.categories.addCategory(QStringLiteral("Travel"), MaterialIcons::cloud, {});
        break;
    case Change::defaultLabelRenamed:
        (void)views.defaultLabel.updateLabel(QStringLiteral("Home"));
        break;
    case Change::equalListReplacesTheState:
        // Writes back the color the account already has, so the new list equals the old one.
        views.controller.updateCodeColor(codes[0].id(), codes[0].color());
        break;
    case Change::codeRefreshed:
        // Only the current code of the second account, Beta, changes.
        views.controller.updateCode(codes[1].copyWith({.currentCode = QStringLiteral("123456")}));
        break;
    case Change::accountMovedToAnotherCategory:
        // Moves Alpha from the predefined category to Work.
        views.controller.updateCode(codes[0].copyWith(
            {.category = AuthCodeCategory::custom(QStringLiteral("5"), QStringLiteral("Work"),
                                                  MaterialIcons::work)}));
        break;
    }
}

} // namespace

class DerivedViewsTest : public QObject {
    Q_OBJECT

private slots:
    void sortingAndFiltering_data();
    void sortingAndFiltering();
    void categoryCounts_data();
    void categoryCounts();
    void sortOptionLeavesTheStoredOrder();
    void rowsKeepTheirAccountThroughSortAndFilter();
    void readInTheSameTurnIsFresh_data();
    void readInTheSameTurnIsFresh();
    void changesArriveAsRowOperations_data();
    void changesArriveAsRowOperations();
    void longListsChangeInFewSignals();
};

void DerivedViewsTest::sortingAndFiltering_data() {
    QTest::addColumn<QList<AccountSeed>>("accounts");
    QTest::addColumn<SortOption>("sortOption");
    QTest::addColumn<std::optional<Category>>("selected");
    QTest::addColumn<QStringList>("expectedSorted");
    QTest::addColumn<QStringList>("expectedFiltered");

    // Alphabetical compares case-sensitively, so the order is Beta(4), Zeta(2), alpha(1), beta(3).
    const QList<AccountSeed> names = {seed(QStringLiteral("1"), QStringLiteral("alpha")),
                                      seed(QStringLiteral("2"), QStringLiteral("Zeta")),
                                      seed(QStringLiteral("3"), QStringLiteral("beta")),
                                      seed(QStringLiteral("4"), QStringLiteral("Beta"))};
    QTest::newRow("alphabetical: every upper-case letter before lower case")
        << names << SortOption::Alphabetical << std::optional<Category>()
        << QStringList{"4", "2", "1", "3"} << QStringList{"4", "2", "1", "3"};

    // Recent sorts ids as text, descending. "9" beats "1700000000000" at the first character, and
    // "17..." beats "10" at the second.
    const QList<AccountSeed> ids = {seed(QStringLiteral("10"), QStringLiteral("a")),
                                    seed(QStringLiteral("1700000000000"), QStringLiteral("b")),
                                    seed(QStringLiteral("9"), QStringLiteral("c"))};
    QTest::newRow("recent: ids compare as text, 9 before 10")
        << ids << SortOption::Recent << std::optional<Category>()
        << QStringList{"9", "1700000000000", "10"} << QStringList{"9", "1700000000000", "10"};

    // The sortOrder values 3, 1, 4, 2 would reorder the list if they were read, so an unchanged
    // order shows they are not.
    QList<AccountSeed> numbered = names;
    numbered[0].sortOrder = 3;
    numbered[1].sortOrder = 1;
    numbered[2].sortOrder = 4;
    numbered[3].sortOrder = 2;
    QTest::newRow("manual: the list order, sortOrder not consulted")
        << numbered << SortOption::Manual << std::optional<Category>()
        << QStringList{"1", "2", "3", "4"} << QStringList{"1", "2", "3", "4"};

    // Account 2 has no category and account 4 has the default id; both count as predefined. No
    // stored category has id 7 or 42.
    const QList<AccountSeed> mixed = {
        seed(QStringLiteral("1"), QStringLiteral("d"), QStringLiteral("custom_42")),
        seed(QStringLiteral("2"), QStringLiteral("c"), std::nullopt),
        seed(QStringLiteral("3"), QStringLiteral("b"), QStringLiteral("custom_7")),
        seed(QStringLiteral("4"), QStringLiteral("a"), QStringLiteral("default")),
        seed(QStringLiteral("5"), QStringLiteral("e"), QStringLiteral("custom_42"))};
    QTest::newRow("predefined: also records read without a category")
        << mixed << SortOption::Manual << std::optional<Category>(personal())
        << QStringList{"1", "2", "3", "4", "5"} << QStringList{"2", "4"};
    QTest::newRow("deleted custom category still matches its former accounts")
        << mixed << SortOption::Manual
        << std::optional<Category>(custom(QStringLiteral("42"), QStringLiteral("Gone")))
        << QStringList{"1", "2", "3", "4", "5"} << QStringList{"1", "5"};
    // Names a to e sort to ids 4, 3, 2, 1, 5, and the filter keeps 1 and 5 in that order.
    QTest::newRow("filtering keeps the sorted order")
        << mixed << SortOption::Alphabetical
        << std::optional<Category>(custom(QStringLiteral("42"), QStringLiteral("Gone")))
        << QStringList{"4", "3", "2", "1", "5"} << QStringList{"1", "5"};
    // Recent with ids 1 to 5 gives 5, 4, 3, 2, 1, and with nothing selected the filtered model
    // shows them all.
    QTest::newRow("no category selected shows them among all others")
        << mixed << SortOption::Recent << std::optional<Category>()
        << QStringList{"5", "4", "3", "2", "1"} << QStringList{"5", "4", "3", "2", "1"};
}

void DerivedViewsTest::sortingAndFiltering() {
    QFETCH(QList<AccountSeed>, accounts);
    QFETCH(SortOption, sortOption);
    QFETCH(std::optional<Category>, selected);
    QFETCH(QStringList, expectedSorted);
    QFETCH(QStringList, expectedFiltered);

    AppScopeFixture fixture;
    fixture.storeCodes(accounts);
    fixture.scope().currentSortOptionProvider().set(sortOption);
    fixture.scope().selectedCategoryProvider().set(selected);

    QCOMPARE(idsOf(fixture.scope().sortedAuthCodesProvider()), expectedSorted);
    QCOMPARE(idsOf(fixture.scope().filteredAuthCodesProvider()), expectedFiltered);
}

void DerivedViewsTest::categoryCounts_data() {
    QTest::addColumn<QList<AccountSeed>>("accounts");
    QTest::addColumn<QString>("storedCategories");
    QTest::addColumn<QStringList>("expectedCounts");

    const QString twoCategories = QStringLiteral(
        R"([{"id":"5","label":"Work","icon":"59641"},{"id":"6","label":"Empty","icon":"59641"}])");
    QTest::newRow("a category without accounts counts 0")
        << QList<AccountSeed>{seed(QStringLiteral("1"), QStringLiteral("a")),
                              seed(QStringLiteral("2"), QStringLiteral("b"),
                                   QStringLiteral("custom_5")),
                              seed(QStringLiteral("3"), QStringLiteral("c"),
                                   QStringLiteral("custom_5"))}
        << twoCategories << QStringList{"Personal=1", "Work=2", "Empty=0"};
    // No stored category has id 99, so accounts 1 and 3 show up in no count.
    QTest::newRow("accounts of a deleted category count nowhere")
        << QList<AccountSeed>{seed(QStringLiteral("1"), QStringLiteral("a"),
                                   QStringLiteral("custom_99")),
                              seed(QStringLiteral("2"), QStringLiteral("b"),
                                   QStringLiteral("custom_5")),
                              seed(QStringLiteral("3"), QStringLiteral("c"),
                                   QStringLiteral("custom_99")),
                              seed(QStringLiteral("4"), QStringLiteral("d"))}
        << workCategories << QStringList{"Personal=1", "Work=1"};
    // Records 1 and 2 have no category and 3 has the default id; all three count under Personal.
    QTest::newRow("records without a category count as predefined")
        << QList<AccountSeed>{seed(QStringLiteral("1"), QStringLiteral("a"), std::nullopt),
                              seed(QStringLiteral("2"), QStringLiteral("b"), std::nullopt),
                              seed(QStringLiteral("3"), QStringLiteral("c"))}
        << QString() << QStringList{"Personal=3"};
    QTest::newRow("no accounts at all")
        << QList<AccountSeed>{} << twoCategories << QStringList{"Personal=0", "Work=0", "Empty=0"};
}

void DerivedViewsTest::categoryCounts() {
    QFETCH(QList<AccountSeed>, accounts);
    QFETCH(QString, storedCategories);
    QFETCH(QStringList, expectedCounts);

    AppScopeFixture fixture;
    fixture.storeCodes(accounts);
    // The row with an empty string stores no custom list, so only Personal is counted.
    if (!storedCategories.isEmpty())
        fixture.storeCustomCategories(storedCategories);
    // The selected category narrows the list, never the counts.
    fixture.scope().selectedCategoryProvider().set(
        custom(QStringLiteral("5"), QStringLiteral("W")));

    QCOMPARE(textOf(fixture.scope().categoryCounts().value()), expectedCounts);
}

void DerivedViewsTest::sortOptionLeavesTheStoredOrder() {
    AppScopeFixture fixture;
    // Stored order is ids 2, 1, 3 with names b, c, a.
    fixture.storeCodes({seed(QStringLiteral("2"), QStringLiteral("b")),
                        seed(QStringLiteral("1"), QStringLiteral("c")),
                        seed(QStringLiteral("3"), QStringLiteral("a"))});
    Views views(fixture);
    const QList<AuthCode> before = views.controller.state();
    QSignalSpy replacements(&views.controller, &AuthCodesController::stateChanged);

    for (const SortOption option : {SortOption::Alphabetical, SortOption::Recent}) {
        views.sortOption.set(option);
        // Alphabetical by name and Recent by id both give 3, 2, 1, which differs from the stored
        // 2, 1, 3.
        QVERIFY(idsOf(views.sorted) != idsOf(before));
    }

    // No stateChanged fired and the list stays equal, so sorting never writes back to the
    // controller.
    QCOMPARE(replacements.count(), 0);
    QCOMPARE(idsOf(views.controller.state()), idsOf(before));
    QVERIFY(views.controller.state() == before);
}

// A new order or category moves, hides and shows rows; it never resets the model, so every row
// a view holds stays on its account.
void DerivedViewsTest::rowsKeepTheirAccountThroughSortAndFilter() {
    AppScopeFixture fixture;
    fixture.storeCodes(threeAccounts());
    fixture.storeCustomCategories(workCategories);
    Views views(fixture);
    QSignalSpy sortedResets(&views.sorted, &QAbstractItemModel::modelReset);
    QSignalSpy filteredResets(&views.filtered, &QAbstractItemModel::modelReset);
    // Taken before any change: row 2 of sorted holds Gamma (id 3), and row 1 of filtered holds
    // Beta (id 2).
    const QPersistentModelIndex gamma = views.sorted.index(2, 0);
    const QPersistentModelIndex beta = views.filtered.index(1, 0);

    views.sortOption.set(SortOption::Recent);
    QCOMPARE(idsOf(views.sorted), (QStringList{"3", "2", "1"}));
    // Recent puts id 3 first, and the persistent index followed Gamma to row 0.
    QCOMPARE(gamma.row(), 0);
    QCOMPARE(gamma.data(AuthCodeListModel::IdRole).toString(), QStringLiteral("3"));

    views.selected.set(personal());
    // Selecting Personal removes Gamma from the filtered rows; Beta's index stays valid and now
    // points at row 0.
    QCOMPARE(idsOf(views.filtered), (QStringList{"2", "1"}));
    QVERIFY(beta.isValid());
    QCOMPARE(beta.data(AuthCodeListModel::IdRole).toString(), QStringLiteral("2"));

    QCOMPARE(sortedResets.count(), 0);
    QCOMPARE(filteredResets.count(), 0);
}

void DerivedViewsTest::readInTheSameTurnIsFresh_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expectedFiltered");
    QTest::addColumn<QStringList>("expectedCounts");

    // Before any edit, filtered shows 1, 2, 3 and the counts are Personal=2, Work=1. Each row
    // states both right after its edit; the new account 0 is appended last.
    QTest::newRow("account added") << Change::accountAdded << QStringList{"1", "2", "3", "0"}
                                   << QStringList{"Personal=2", "Work=2"};
    QTest::newRow("sort option set") << Change::sortOptionSet << QStringList{"3", "2", "1"}
                                     << QStringList{"Personal=2", "Work=1"};
    QTest::newRow("category selected")
        << Change::categorySelected << QStringList{"1", "2"} << QStringList{"Personal=2", "Work=1"};
    QTest::newRow("custom category added")
        << Change::customCategoryAdded << QStringList{"1", "2", "3"}
        << QStringList{"Personal=2", "Work=1", "Travel=0"};
    QTest::newRow("default label renamed")
        << Change::defaultLabelRenamed << QStringList{"1", "2", "3"}
        << QStringList{"Home=2", "Work=1"};
    QTest::newRow("account moved to another category")
        << Change::accountMovedToAnotherCategory << QStringList{"1", "2", "3"}
        << QStringList{"Personal=1", "Work=2"};
}

void DerivedViewsTest::readInTheSameTurnIsFresh() {
    QFETCH(Change, change);
    QFETCH(QStringList, expectedFiltered);
    QFETCH(QStringList, expectedCounts);

    AppScopeFixture fixture;
    fixture.storeCodes(threeAccounts());
    fixture.storeCustomCategories(workCategories);
    Views views(fixture);

    // Nothing processes events between the edit and the reads below, so every derived value must
    // already reflect the edit.
    apply(change, views);

    QCOMPARE(idsOf(views.filtered), expectedFiltered);
    QCOMPARE(textOf(views.counts.value()), expectedCounts);
}

void DerivedViewsTest::changesArriveAsRowOperations_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removedFromFiltered");
    QTest::addColumn<int>("dataChanges");
    QTest::addColumn<bool>("onlyCodeRoles");
    QTest::addColumn<int>("moves");

    // The new accounts reach the sorted model as three inserts, one per addCode call.
    QTest::newRow("three accounts added")
        << Change::threeAccountsAdded << 3 << 0 << 0 << false << 0;
    QTest::newRow("code refreshed: one change naming the code's roles")
        << Change::codeRefreshed << 0 << 0 << 1 << true << 0;
    QTest::newRow("equal list replaces the state: nothing")
        << Change::equalListReplacesTheState << 0 << 0 << 0 << false << 0;
    // Recent turns 1, 2, 3 into 3, 2, 1, which takes two moves; setting Manual again takes two
    // more.
    QTest::newRow("sort option set: the rows move")
        << Change::sortOptionSet << 0 << 0 << 0 << false << 2;
    QTest::newRow("sort option set and set back: they move back")
        << Change::sortOptionSetAndSetBack << 0 << 0 << 0 << false << 4;
    QTest::newRow("sort option that keeps the order: nothing moves")
        << Change::sortOptionKeepingTheOrder << 0 << 0 << 0 << false << 0;
    // Gamma, in Work, is the only row that leaves.
    QTest::newRow("category selected: the others leave the filtered rows")
        << Change::categorySelected << 0 << 1 << 0 << false << 0;
    QTest::newRow("category selected that excludes nothing")
        << Change::categoryExcludingNothingSelected << 0 << 0 << 0 << false << 0;
    // No category is selected, so nothing leaves the filtered rows; the sorted model reports the
    // new category as one data change.
    QTest::newRow("account moved to another category")
        << Change::accountMovedToAnotherCategory << 0 << 0 << 1 << false << 0;
}

void DerivedViewsTest::changesArriveAsRowOperations() {
    QFETCH(Change, change);
    QFETCH(int, inserted);
    QFETCH(int, removedFromFiltered);
    QFETCH(int, dataChanges);
    QFETCH(bool, onlyCodeRoles);
    QFETCH(int, moves);

    AppScopeFixture fixture;
    fixture.storeCodes(threeAccounts());
    fixture.storeCustomCategories(workCategories);
    Views views(fixture);
    // prepare runs before the spies exist, so its own signals are not counted.
    prepare(change, views);
    QSignalSpy insertions(&views.sorted, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&views.filtered, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(&views.sorted, &QAbstractItemModel::dataChanged);
    QSignalSpy moved(&views.sorted, &QAbstractItemModel::rowsMoved);
    QSignalSpy layouts(&views.sorted, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&views.sorted, &QAbstractItemModel::modelReset);

    apply(change, views);

    QCOMPARE(insertions.count(), inserted);
    QCOMPARE(removals.count(), removedFromFiltered);
    QCOMPARE(changes.count(), dataChanges);
    // The change names only the current-code and valid-until roles, so views can leave the other
    // roles alone.
    if (onlyCodeRoles) {
        QCOMPARE(
            changes.first().at(2).value<QList<int>>(),
            (QList<int>{AuthCodeListModel::CurrentCodeRole, AuthCodeListModel::ValidUntilRole}));
    }
    QCOMPARE(moved.count(), moves);
    // None of these edits may arrive as a layout change or a reset.
    QCOMPARE(layouts.count(), 0);
    QCOMPARE(resets.count(), 0);
}

// A view above a long list follows an import or a new order of every row in a few signals, not
// one per row (each one makes the proxies above look at the whole list again), and every row a
// view holds stays on its account.
void DerivedViewsTest::longListsChangeInFewSignals() {
    constexpr int count = 600;
    AppScopeFixture fixture;
    fixture.storeCodes({seed(QStringLiteral("first"), QStringLiteral("Zulu"))});
    Views views(fixture);
    QList<AuthCode> imported;
    // Names count down from Name 0600 for id 0 to Name 0001 for id 599, so alphabetical order
    // reverses the ids.
    for (int index = 0; index < count; ++index)
        imported.append(newAccount(QString::number(index), QStringLiteral("Name %1").arg(
                                                               count - index, 4, 10, QChar(u'0'))));
    QSignalSpy insertions(&views.sorted, &QAbstractItemModel::rowsInserted);

    // One addCodes call for all 600 accounts produces a single insert.
    views.controller.addCodes(imported);

    QCOMPARE(insertions.count(), 1);
    QCOMPARE(views.filtered.rowCount(), count + 1);
    // Zulu was stored first and stays at row 0; the imported rows follow it, so row 600 of
    // filtered holds id 599.
    const QPersistentModelIndex zulu = views.sorted.index(0, 0);
    const QPersistentModelIndex last = views.filtered.index(count, 0);
    QSignalSpy moved(&views.sorted, &QAbstractItemModel::rowsMoved);
    QSignalSpy layouts(&views.sorted, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&views.filtered, &QAbstractItemModel::modelReset);

    // Reversing 601 rows arrives as one layout change rather than a move per row, and persistent
    // indexes are remapped through it.
    views.sortOption.set(SortOption::Alphabetical);

    QCOMPARE(moved.count(), 0);
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(resets.count(), 0);
    QStringList expected;
    for (int index = count - 1; index >= 0; --index)
        expected.append(QString::number(index));
    expected.append(QStringLiteral("first"));
    QCOMPARE(idsOf(views.filtered), expected);
    // Zulu sorts after every Name entry, since Z comes after N, so it lands on the last row, 600.
    QCOMPARE(zulu.row(), count);
    QCOMPARE(zulu.data(AuthCodeListModel::IdRole).toString(), QStringLiteral("first"));
    // Id 599 has the smallest name, Name 0001, so its index now points at row 0.
    QCOMPARE(last.row(), 0);
    QCOMPARE(last.data(AuthCodeListModel::IdRole).toString(), QString::number(count - 1));
}

QTEST_GUILESS_MAIN(DerivedViewsTest)
#include "derived_views_test.moc"
