#include "app_scope_fixture.h"
#include "domain/material_icons.h"
#include "state/all_categories.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/category_counts.h"
#include "state/default_category_label_notifier.h"
#include "state/filtered_auth_codes.h"
#include "state/selected_category_state.h"
#include "state/sort_option_state.h"
#include "state/sorted_auth_codes.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using Counts = QList<std::pair<Category, int>>;

const QString workCategories =
    QStringLiteral(R"([{"id":"5","label":"Work","icon":"59641","customIconUrl":null}])");

QStringList idsOf(const QList<AuthCode>& codes) {
    QStringList ids;
    for (const AuthCode& code : codes)
        ids.append(code.id());
    return ids;
}

// "label=count" per category, in the categories' order.
QStringList textOf(const Counts& counts) {
    QStringList lines;
    for (const auto& [category, count] : counts)
        lines.append(category.label() + u'=' + QString::number(count));
    return lines;
}

AccountSeed seed(const QString& id, const QString& name,
                 const std::optional<QString>& category = AuthCodeCategory::defaultId) {
    return {.id = id, .name = name, .category = category};
}

Category personal() {
    return Category::predefined(AuthCodeCategory::withLabel(QStringLiteral("Personal")));
}

Category custom(const QString& id, const QString& label) {
    return Category::customCategory(CategoryData(id, label, MaterialIcons::work));
}

// Everything a test reads, created as the screens would: all values read once, nothing pending.
struct Views {
    explicit Views(AppScopeFixture& fixture)
        : controller(fixture.scope().authCodesControllerProvider())
        , categories(fixture.scope().categoriesControllerProvider())
        , defaultLabel(fixture.scope().defaultCategoryLabelProvider())
        , sortOption(fixture.scope().currentSortOptionProvider())
        , selected(fixture.scope().selectedCategoryProvider())
        , sorted(fixture.scope().sortedAuthCodesProvider())
        , filtered(fixture.scope().filteredAuthCodesProvider())
        , counts(fixture.scope().categoryCounts()) {
        readAll();
        QCoreApplication::sendPostedEvents();
    }

    void readAll() const {
        (void)sorted.value();
        (void)filtered.value();
        (void)counts.value();
    }

    AuthCodesController& controller;
    CategoriesController& categories;
    DefaultCategoryLabelNotifier& defaultLabel;
    SortOptionState& sortOption;
    SelectedCategoryState& selected;
    SortedAuthCodes& sorted;
    FilteredAuthCodes& filtered;
    CategoryCounts& counts;
};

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
    if (change == Change::categoryExcludingNothingSelected) {
        views.controller.deleteCode(QStringLiteral("3"));
        views.readAll();
        QCoreApplication::sendPostedEvents();
    }
}

void apply(Change change, Views& views) {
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
        views.sortOption.set(SortOption::recent);
        break;
    case Change::sortOptionSetAndSetBack:
        views.sortOption.set(SortOption::recent);
        views.sortOption.set(SortOption::manual);
        break;
    case Change::sortOptionKeepingTheOrder:
        views.sortOption.set(SortOption::alphabetical);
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
        views.controller.updateCodeColor(codes[0].id(), codes[0].color());
        break;
    case Change::codeRefreshed:
        views.controller.updateCode(codes[1].copyWith({.currentCode = QStringLiteral("123456")}));
        break;
    case Change::accountMovedToAnotherCategory:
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
    void manualOrderIsTheControllersOwnList();
    void readInTheSameTurnIsFresh_data();
    void readInTheSameTurnIsFresh();
    void changedOncePerTurnAndOnlyOnADifferentResult_data();
    void changedOncePerTurnAndOnlyOnADifferentResult();
};

void DerivedViewsTest::sortingAndFiltering_data() {
    QTest::addColumn<QList<AccountSeed>>("accounts");
    QTest::addColumn<SortOption>("sortOption");
    QTest::addColumn<std::optional<Category>>("selected");
    QTest::addColumn<QStringList>("expectedSorted");
    QTest::addColumn<QStringList>("expectedFiltered");

    const QList<AccountSeed> names = {seed(QStringLiteral("1"), QStringLiteral("alpha")),
                                      seed(QStringLiteral("2"), QStringLiteral("Zeta")),
                                      seed(QStringLiteral("3"), QStringLiteral("beta")),
                                      seed(QStringLiteral("4"), QStringLiteral("Beta"))};
    QTest::newRow("alphabetical: every upper-case letter before lower case")
        << names << SortOption::alphabetical << std::optional<Category>()
        << QStringList{"4", "2", "1", "3"} << QStringList{"4", "2", "1", "3"};

    const QList<AccountSeed> ids = {seed(QStringLiteral("10"), QStringLiteral("a")),
                                    seed(QStringLiteral("1700000000000"), QStringLiteral("b")),
                                    seed(QStringLiteral("9"), QStringLiteral("c"))};
    QTest::newRow("recent: ids compare as text, 9 before 10")
        << ids << SortOption::recent << std::optional<Category>()
        << QStringList{"9", "1700000000000", "10"} << QStringList{"9", "1700000000000", "10"};

    QList<AccountSeed> numbered = names;
    numbered[0].sortOrder = 3;
    numbered[1].sortOrder = 1;
    numbered[2].sortOrder = 4;
    numbered[3].sortOrder = 2;
    QTest::newRow("manual: the list order, sortOrder not consulted")
        << numbered << SortOption::manual << std::optional<Category>()
        << QStringList{"1", "2", "3", "4"} << QStringList{"1", "2", "3", "4"};

    const QList<AccountSeed> mixed = {
        seed(QStringLiteral("1"), QStringLiteral("d"), QStringLiteral("custom_42")),
        seed(QStringLiteral("2"), QStringLiteral("c"), std::nullopt),
        seed(QStringLiteral("3"), QStringLiteral("b"), QStringLiteral("custom_7")),
        seed(QStringLiteral("4"), QStringLiteral("a"), QStringLiteral("default")),
        seed(QStringLiteral("5"), QStringLiteral("e"), QStringLiteral("custom_42"))};
    QTest::newRow("predefined: also records read without a category")
        << mixed << SortOption::manual << std::optional<Category>(personal())
        << QStringList{"1", "2", "3", "4", "5"} << QStringList{"2", "4"};
    QTest::newRow("deleted custom category still matches its former accounts")
        << mixed << SortOption::manual
        << std::optional<Category>(custom(QStringLiteral("42"), QStringLiteral("Gone")))
        << QStringList{"1", "2", "3", "4", "5"} << QStringList{"1", "5"};
    QTest::newRow("filtering keeps the sorted order")
        << mixed << SortOption::alphabetical
        << std::optional<Category>(custom(QStringLiteral("42"), QStringLiteral("Gone")))
        << QStringList{"4", "3", "2", "1", "5"} << QStringList{"1", "5"};
    QTest::newRow("no category selected shows them among all others")
        << mixed << SortOption::recent << std::optional<Category>()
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

    QCOMPARE(idsOf(fixture.scope().sortedAuthCodesProvider().value()), expectedSorted);
    QCOMPARE(idsOf(fixture.scope().filteredAuthCodesProvider().value()), expectedFiltered);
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
    QTest::newRow("accounts of a deleted category count nowhere")
        << QList<AccountSeed>{seed(QStringLiteral("1"), QStringLiteral("a"),
                                   QStringLiteral("custom_99")),
                              seed(QStringLiteral("2"), QStringLiteral("b"),
                                   QStringLiteral("custom_5")),
                              seed(QStringLiteral("3"), QStringLiteral("c"),
                                   QStringLiteral("custom_99")),
                              seed(QStringLiteral("4"), QStringLiteral("d"))}
        << workCategories << QStringList{"Personal=1", "Work=1"};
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
    if (!storedCategories.isEmpty())
        fixture.storeCustomCategories(storedCategories);
    // The selected category narrows the list, never the counts.
    fixture.scope().selectedCategoryProvider().set(
        custom(QStringLiteral("5"), QStringLiteral("W")));

    QCOMPARE(textOf(fixture.scope().categoryCounts().value()), expectedCounts);
}

void DerivedViewsTest::sortOptionLeavesTheStoredOrder() {
    AppScopeFixture fixture;
    fixture.storeCodes({seed(QStringLiteral("2"), QStringLiteral("b")),
                        seed(QStringLiteral("1"), QStringLiteral("c")),
                        seed(QStringLiteral("3"), QStringLiteral("a"))});
    Views views(fixture);
    const QList<AuthCode> before = views.controller.state();
    QSignalSpy replacements(&views.controller, &AuthCodesController::stateChanged);

    for (const SortOption option : {SortOption::alphabetical, SortOption::recent}) {
        views.sortOption.set(option);
        QVERIFY(idsOf(views.sorted.value()) != idsOf(before));
        QCoreApplication::sendPostedEvents();
    }

    QCOMPARE(replacements.count(), 0);
    QCOMPARE(idsOf(views.controller.state()), idsOf(before));
    QVERIFY(views.controller.state() == before);
}

void DerivedViewsTest::manualOrderIsTheControllersOwnList() {
    AppScopeFixture fixture;
    fixture.storeCodes(threeAccounts());
    fixture.storeCustomCategories(workCategories);
    Views views(fixture);
    const auto sharesControllerList = [&] {
        const AuthCode* controllerData = views.controller.state().constData();
        return views.sorted.value().constData() == controllerData &&
               views.filtered.value().constData() == controllerData;
    };
    QVERIFY(sharesControllerList());

    // An equal list in a new array: the views follow it instead of keeping the old one alive.
    const AuthCode* previous = views.controller.state().constData();
    apply(Change::equalListReplacesTheState, views);
    QVERIFY(views.controller.state().constData() != previous);
    QVERIFY(sharesControllerList());
    QCoreApplication::sendPostedEvents();
    QVERIFY(sharesControllerList());

    views.sortOption.set(SortOption::alphabetical);
    QVERIFY(views.sorted.value().constData() != views.controller.state().constData());
    views.sortOption.set(SortOption::manual);
    QVERIFY(sharesControllerList());
}

void DerivedViewsTest::readInTheSameTurnIsFresh_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expectedFiltered");
    QTest::addColumn<QStringList>("expectedCounts");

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

    apply(change, views);

    QCOMPARE(idsOf(views.filtered.value()), expectedFiltered);
    QCOMPARE(textOf(views.counts.value()), expectedCounts);
}

void DerivedViewsTest::changedOncePerTurnAndOnlyOnADifferentResult_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("sortedSignals");
    QTest::addColumn<int>("filteredSignals");
    QTest::addColumn<int>("countsSignals");

    QTest::newRow("three accounts added in one turn") << Change::threeAccountsAdded << 1 << 1 << 1;
    QTest::newRow("sort option set and set back") << Change::sortOptionSetAndSetBack << 0 << 0 << 0;
    QTest::newRow("sort option that keeps the order")
        << Change::sortOptionKeepingTheOrder << 0 << 0 << 0;
    QTest::newRow("category selected that excludes nothing")
        << Change::categoryExcludingNothingSelected << 0 << 0 << 0;
    QTest::newRow("equal list replaces the state")
        << Change::equalListReplacesTheState << 0 << 0 << 0;
    QTest::newRow("code refreshed: counts unchanged") << Change::codeRefreshed << 1 << 1 << 0;
    QTest::newRow("account moved to another category")
        << Change::accountMovedToAnotherCategory << 1 << 1 << 1;
    QTest::newRow("default label renamed") << Change::defaultLabelRenamed << 0 << 0 << 1;
}

void DerivedViewsTest::changedOncePerTurnAndOnlyOnADifferentResult() {
    QFETCH(Change, change);
    QFETCH(int, sortedSignals);
    QFETCH(int, filteredSignals);
    QFETCH(int, countsSignals);

    AppScopeFixture fixture;
    fixture.storeCodes(threeAccounts());
    fixture.storeCustomCategories(workCategories);
    Views views(fixture);
    prepare(change, views);
    QSignalSpy sorted(&views.sorted, &DerivedValue::changed);
    QSignalSpy filtered(&views.filtered, &DerivedValue::changed);
    QSignalSpy counts(&views.counts, &DerivedValue::changed);

    apply(change, views);
    QCoreApplication::sendPostedEvents();

    QCOMPARE(sorted.count(), sortedSignals);
    QCOMPARE(filtered.count(), filteredSignals);
    QCOMPARE(counts.count(), countsSignals);
}

QTEST_GUILESS_MAIN(DerivedViewsTest)
#include "derived_views_test.moc"
