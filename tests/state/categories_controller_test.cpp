/*
 * Exercises the category state that AppScope builds through AppScopeFixture: the predefined
 * category with its editable label, the custom list held by CategoriesController, the combined
 * AllCategories list, per-category counts and the CategoryRegistry that resolves account category
 * ids. Most tests seed the preferences with a JSON category list and call an operation. They check
 * that the in-memory state changes at once, then wait for the returned future and compare the JSON
 * written under custom_categories. Failures are captured as AppError text so data rows can name
 * the expected error, and restart() shows what a fresh scope reads back from the same storage.
 */
#include "app_scope_fixture.h"
#include "domain/material_icons.h"
#include "state/all_categories.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/category_counts.h"
#include "state/default_category_label_notifier.h"

#include <nlohmann/json.hpp>

#include <QtTest>

#include <functional>

namespace {

using IconUrlArgument = std::optional<std::optional<QString>>;

// Raw JSON text; a plain function because moc misreads raw strings inside macro arguments.
QString json(const char* text) {
    // The text is taken as UTF-8, so callers can pass plain string literals, raw ones included.
    return QString::fromUtf8(text);
}

// Two custom categories with ids 1 and 2; the first has an icon address and the second has null.
// The expected JSON strings below keep the same key order: id, label, icon, customIconUrl.
const QString bankAndMail = QStringLiteral(
    R"([{"id":"1","label":"Bank","icon":"59504","customIconUrl":"https://old.example/bank.png"},)"
    R"({"id":"2","label":"Mail","icon":"57534","customIconUrl":null}])");

// The text form of what the call threw, or "<no error>".
QString failureOf(const std::function<void()>& call) {
    // Only AppError is caught; any other exception escapes and fails the test on its own.
    try {
        call();
    } catch (const AppError& error) {
        return error.text();
    }
    return QStringLiteral("<no error>");
}

// Keeps the order of the list, so comparisons also check where each category sits.
QStringList labelsOf(const QList<Category>& categories) {
    QStringList labels;
    for (const Category& category : categories)
        labels.append(category.label());
    return labels;
}

QStringList idsOf(const QList<CategoryData>& categories) {
    QStringList ids;
    for (const CategoryData& category : categories)
        ids.append(category.id());
    return ids;
}

// A finished future's failure, as text; waits only through the event loop, never nested.
QString outcomeOf(const QFuture<void>& future) {
    // qWaitFor processes events while it polls, so work that finishes the future through the event
    // loop can run; after 5000 ms it gives up and reports "<not finished>".
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 5000))
        return QStringLiteral("<not finished>");
    // The future has finished by now, so waitForFinished returns at once; it rethrows any
    // exception the future holds, and failureOf turns that into its text.
    return failureOf([&] { QFuture<void>(future).waitForFinished(); });
}

} // namespace

class CategoriesControllerTest : public QObject {
    Q_OBJECT

private slots:
    void withoutStoredCategoriesOnlyThePredefinedOne();
    void updateLabelShowsAtOnceThenStoresAndRebuildsTheRegistry();
    void addCategoryTwiceKeepsCreationOrder();
    void updateCategoryCustomIconUrl_data();
    void updateCategoryCustomIconUrl();
    void deleteCategoryLeavesItsAccounts();
    void unreadableStoredCategoriesFailEveryRead_data();
    void unreadableStoredCategoriesFailEveryRead();
    void unreadableEntriesAreKeptAndSetAsideAtStart_data();
    void unreadableEntriesAreKeptAndSetAsideAtStart();
    void refreshCategories_data();
    void refreshCategories();
    void entriesNeedTheStorageInstalledInMain();
};

void CategoriesControllerTest::withoutStoredCategoriesOnlyThePredefinedOne() {
    AppScopeFixture fixture;

    // With nothing stored, the combined list holds only the predefined category under the label
    // Personal.
    const QList<Category>& all = fixture.scope().allCategoriesProvider().value();

    QCOMPARE(all.size(), 1);
    QVERIFY(all[0].isPredefined());
    QCOMPARE(all[0].label(), QStringLiteral("Personal"));
    // The custom list stays empty; the predefined category is never part of the controller's
    // state.
    QVERIFY(fixture.scope().categoriesControllerProvider().state().isEmpty());
}

void CategoriesControllerTest::updateLabelShowsAtOnceThenStoresAndRebuildsTheRegistry() {
    AppScopeFixture fixture;
    fixture.storeCustomCategories(bankAndMail);
    // One account with no category given; after the restart its category reads with the renamed
    // default label.
    fixture.storeCodes({{.id = QStringLiteral("a")}});
    AllCategories& all = fixture.scope().allCategoriesProvider();
    QCOMPARE(labelsOf(all.value()), (QStringList{"Personal", "Bank", "Mail"}));

    const QFuture<void> stored =
        fixture.scope().defaultCategoryLabelProvider().updateLabel(QStringLiteral("Family"));
    // The rename already shows in the combined list, before the future has finished; the first
    // entry is still the predefined one.
    QCOMPARE(labelsOf(all.value()), (QStringList{"Family", "Bank", "Mail"}));
    QVERIFY(all.value()[0].isPredefined());

    // The label reaches the store under default_category_label only once the future completes
    // without error.
    QCOMPARE(outcomeOf(stored), QStringLiteral("<no error>"));
    QCOMPARE(fixture.preferences().getString(QStringLiteral("default_category_label")),
             QStringLiteral("Family"));
    // The registry's default label is now Family, so account categories parsed from here on
    // resolve to it.
    QCOMPARE(CategoryRegistry::defaultLabel(), QStringLiteral("Family"));
    // Accounts read from now on resolve the default category with the new label.
    QCOMPARE(AuthCodeCategory::fromJson(QStringLiteral("default")).label(),
             QStringLiteral("Family"));

    // The next start reads the label from the file, and so do its accounts.
    fixture.restart();
    QCOMPARE(fixture.scope().defaultCategoryLabelProvider().state(), QStringLiteral("Family"));
    QCOMPARE(labelsOf(fixture.scope().allCategoriesProvider().value()),
             (QStringList{"Family", "Bank", "Mail"}));
    QCOMPARE(fixture.scope().authCodesControllerProvider().state()[0].category().label(),
             QStringLiteral("Family"));
}

void CategoriesControllerTest::addCategoryTwiceKeepsCreationOrder() {
    // The fixture clock starts at 1700000000000, and each new category takes the clock value as
    // its id. The first add gets 1700000000000; after now += 7 the second gets 1700000000007.
    AppScopeFixture fixture(1'700'000'000'000);
    CategoriesController& controller = fixture.scope().categoriesControllerProvider();
    AllCategories& all = fixture.scope().allCategoriesProvider();

    const QFuture<void> first =
        controller.addCategory(QStringLiteral("Bank"), MaterialIcons::creditCard, std::nullopt);
    fixture.now += 7;
    const QFuture<void> second = controller.addCategory(
        QStringLiteral("Mail"), MaterialIcons::email, QStringLiteral("https://mail.example/i.png"));

    // Both show at once, the later one after the earlier, before either is stored.
    QCOMPARE(idsOf(controller.state()), (QStringList{"1700000000000", "1700000000007"}));
    // The ids also compare as numbers, and the later one is larger.
    QVERIFY(controller.state()[1].id().toLongLong() > controller.state()[0].id().toLongLong());
    QCOMPARE(labelsOf(all.value()), (QStringList{"Personal", "Bank", "Mail"}));
    // Index 0 of the combined list is the predefined category, so the first custom entry sits at
    // index 1, wrapped by customCategory.
    QCOMPARE(all.value()[1], Category::customCategory(controller.state()[0]));

    QCOMPARE(outcomeOf(first), QStringLiteral("<no error>"));
    QCOMPARE(outcomeOf(second), QStringLiteral("<no error>"));
    // Both are stored in creation order, and the icon address that was not given is written as
    // null.
    const QString expectedStored =
        json(R"([{"id":"1700000000000","label":"Bank","icon":"59504","customIconUrl":null},)"
             R"({"id":"1700000000007","label":"Mail","icon":"57534",)"
             R"("customIconUrl":"https://mail.example/i.png"}])");
    QCOMPARE(fixture.preferences().getString(QStringLiteral("custom_categories")), expectedStored);
    // The registry holds only custom categories, two here; ids resolve as custom_ followed by the
    // stored id.
    QCOMPARE(CategoryRegistry::size(), 2);
    QCOMPARE(AuthCodeCategory::fromJson(QStringLiteral("custom_1700000000007")).label(),
             QStringLiteral("Mail"));
}

void CategoriesControllerTest::updateCategoryCustomIconUrl_data() {
    // An absent outer optional means the address argument is left out of the call. An outer
    // optional holding an empty inner one means "no address" was passed explicitly.
    QTest::addColumn<IconUrlArgument>("argument");
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::addColumn<QString>("expectedStored");

    // Three cases for the icon address: leaving the argument out keeps the stored one, passing an
    // empty optional clears it to null, and passing a value replaces it.
    QTest::newRow("not given: the stored address stays")
        << IconUrlArgument()
        << std::optional<QString>(QStringLiteral("https://old.example/bank.png"))
        << json(R"("https://old.example/bank.png")");
    QTest::newRow("none given explicitly: cleared")
        << std::make_optional(std::optional<QString>{}) << std::optional<QString>()
        << QStringLiteral("null");
    QTest::newRow("a new address replaces it")
        << std::make_optional(std::optional<QString>(QStringLiteral("https://new.example/b.png")))
        << std::optional<QString>(QStringLiteral("https://new.example/b.png"))
        << json(R"("https://new.example/b.png")");
}

void CategoriesControllerTest::updateCategoryCustomIconUrl() {
    QFETCH(IconUrlArgument, argument);
    QFETCH(std::optional<QString>, expected);
    QFETCH(QString, expectedStored);

    AppScopeFixture fixture;
    fixture.storeCustomCategories(bankAndMail);
    CategoriesController& controller = fixture.scope().categoriesControllerProvider();
    // Copied before the update, so the test can show the other entry is untouched.
    const CategoryData mail = controller.state()[1];

    // When a row gives no argument, the three-argument form is called, so that row tests what this
    // overload does with the stored address.
    const QFuture<void> stored =
        argument ? controller.updateCategory(QStringLiteral("1"), QStringLiteral("Banking"),
                                             MaterialIcons::cloud, *argument)
                 : controller.updateCategory(QStringLiteral("1"), QStringLiteral("Banking"),
                                             MaterialIcons::cloud);

    // The label and icon change at once, before the future finishes, along with whatever address
    // the row expects.
    QCOMPARE(controller.state()[0], CategoryData(QStringLiteral("1"), QStringLiteral("Banking"),
                                                 MaterialIcons::cloud, expected));
    QCOMPARE(controller.state()[1], mail);
    QCOMPARE(outcomeOf(stored), QStringLiteral("<no error>"));
    // expectedStored is spliced in as raw JSON text, so the clearing row writes a bare null.
    const QString expectedList =
        json(R"([{"id":"1","label":"Banking","icon":"58045","customIconUrl":)") + expectedStored +
        json(R"(},{"id":"2","label":"Mail","icon":"57534","customIconUrl":null}])");
    QCOMPARE(fixture.preferences().getString(QStringLiteral("custom_categories")), expectedList);
    QCOMPARE(AuthCodeCategory::fromJson(QStringLiteral("custom_1")).label(),
             QStringLiteral("Banking"));
    // The registry is rebuilt with the new icon address as well as the new label.
    QCOMPARE(AuthCodeCategory::fromJson(QStringLiteral("custom_1")).customIconUrl(), expected);
}

void CategoriesControllerTest::deleteCategoryLeavesItsAccounts() {
    AppScopeFixture fixture;
    fixture.storeCustomCategories(bankAndMail);
    // Accounts a and c are in category 1, which is about to be deleted; b has the default
    // category.
    fixture.storeCodes({{.id = QStringLiteral("a"), .category = QStringLiteral("custom_1")},
                        {.id = QStringLiteral("b")},
                        {.id = QStringLiteral("c"), .category = QStringLiteral("custom_1")}});
    AuthCodesController& codes = fixture.scope().authCodesControllerProvider();
    CategoriesController& controller = fixture.scope().categoriesControllerProvider();
    CategoryCounts& counts = fixture.scope().categoryCounts();

    const QFuture<void> stored = controller.deleteCategory(QStringLiteral("1"));

    // Only the category list changes; the three accounts keep custom_1 on their records.
    QCOMPARE(idsOf(controller.state()), QStringList{"2"});
    QCOMPARE(labelsOf(fixture.scope().allCategoriesProvider().value()),
             (QStringList{"Personal", "Mail"}));
    QCOMPARE(codes.state().size(), 3);
    QCOMPARE(codes.state()[0].category().id(), QStringLiteral("custom_1"));
    QCOMPARE(codes.state()[2].category().id(), QStringLiteral("custom_1"));
    // Counted under no category any more.
    QCOMPARE(counts.value().size(), 2);
    // Personal and Mail remain. Only b is counted, under Personal, because a and c match neither.
    QCOMPARE(counts.value()[0].second + counts.value()[1].second, 1);

    QCOMPARE(outcomeOf(stored), QStringLiteral("<no error>"));
    const QString mailOnly =
        json(R"([{"id":"2","label":"Mail","icon":"57534","customIconUrl":null}])");
    // Mail is the only entry saved.
    QCOMPARE(fixture.preferences().getString(QStringLiteral("custom_categories")), mailOnly);
    // Read again later, such an account resolves to the imported category.
    QCOMPARE(AuthCodeCategory::fromJson(QStringLiteral("custom_1")).label(),
             QStringLiteral("Imported"));
}

void CategoriesControllerTest::unreadableStoredCategoriesFailEveryRead_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expectedError");

    // Malformed text and valid JSON that is not an array give this same message.
    const QString notArray =
        QStringLiteral("FormatException: The stored custom categories are not a JSON array");
    QTest::newRow("not JSON") << QStringLiteral("[{\"id\":") << notArray;
    QTest::newRow("not an array") << json(R"({"id":"1","label":"Bank"})") << notArray;
    // Copied or written out recursively, such a list would exhaust the stack.
    QTest::newRow("an entry nested 50000 deep")
        << json(R"([{"id":"1","label":"Bank","more":)") + QString(50000, u'[') +
               QString(50000, u']') + QStringLiteral("}]")
        << QStringLiteral("FormatException: The stored custom categories are nested too deeply");
}

// One entry this version cannot read hides nothing else, no save drops it, and the next start
// sets it aside for the main screen to offer back.
void CategoriesControllerTest::unreadableEntriesAreKeptAndSetAsideAtStart_data() {
    // Each row is a single entry placed after a readable one, and each fails to read as a category
    // for a different reason.
    QTest::addColumn<QString>("unreadable");

    QTest::newRow("not an object") << json("7");
    QTest::newRow("no label") << json(R"({"id":"7"})");
    QTest::newRow("a number for the label") << json(R"({"id":"7","label":12})");
    QTest::newRow("null label") << json(R"({"id":"7","label":null})");
    QTest::newRow("a number for the id") << json(R"({"id":7,"label":"Seven"})");
    QTest::newRow("icon text that is not a number")
        << json(R"({"id":"7","label":"Seven","icon":"bank"})");
}

void CategoriesControllerTest::unreadableEntriesAreKeptAndSetAsideAtStart() {
    QFETCH(QString, unreadable);
    AppScopeFixture fixture;
    // Entry 1 reads and shows on its own; the second entry is held back from the state.
    fixture.storeCustomCategories(json(R"([{"id":"1","label":"Bank","icon":"57534"},)") +
                                  unreadable + u']');
    CategoriesController& controller = fixture.scope().categoriesControllerProvider();
    QCOMPARE(idsOf(controller.state()), QStringList{"1"});

    (void)controller.addCategory(QStringLiteral("Mail"), MaterialIcons::creditCard, std::nullopt);
    QTRY_COMPARE(controller.state().size(), 2);

    // The saved list keeps the unreadable entry last, after the new one. Parsing both sides and
    // dumping them compares content without depending on whitespace.
    const auto stored = nlohmann::ordered_json::parse(
        fixture.preferences().getString(QStringLiteral("custom_categories"))->toStdString());
    QCOMPARE(stored.size(), 3U);
    QCOMPARE(stored.at(0).at("label"), "Bank");
    QCOMPARE(stored.at(1).at("label"), "Mail");
    QCOMPARE(
        QString::fromStdString(stored.at(2).dump()),
        QString::fromStdString(nlohmann::ordered_json::parse(unreadable.toStdString()).dump()));

    // After a restart, the unreadable entry is moved out of custom_categories into
    // custom_categories_unreadable, and the two readable ones stay.
    fixture.restart();
    QCOMPARE(idsOf(fixture.scope().categoriesControllerProvider().state()).size(), 2);
    const auto listed = nlohmann::ordered_json::parse(
        fixture.preferences().getString(QStringLiteral("custom_categories"))->toStdString());
    QCOMPARE(listed.size(), 2U);
    const auto aside =
        nlohmann::ordered_json::parse(fixture.preferences()
                                          .getString(QStringLiteral("custom_categories_unreadable"))
                                          ->toStdString());
    QCOMPARE(aside, nlohmann::ordered_json::array({stored.at(2)}));
}

void CategoriesControllerTest::unreadableStoredCategoriesFailEveryRead() {
    QFETCH(QString, stored);
    QFETCH(QString, expectedError);

    AppScopeFixture fixture;
    fixture.storeCustomCategories(stored);
    AppScope& scope = fixture.scope();

    // The second round shows the error is not reported just once: every accessor throws the same
    // text again on later reads.
    for (int read = 0; read < 2; ++read) {
        QCOMPARE(failureOf([&] { (void)scope.categoriesControllerProvider(); }), expectedError);
        QCOMPARE(failureOf([&] { (void)scope.allCategoriesProvider(); }), expectedError);
        QCOMPARE(failureOf([&] { (void)scope.categoryCounts(); }), expectedError);
    }
    // The label has nothing to do with the list and still reads.
    QCOMPARE(scope.defaultCategoryLabelProvider().state(), QStringLiteral("Personal"));
    // A failed read leaves the stored text as it was.
    QCOMPARE(fixture.preferences().getString(QStringLiteral("custom_categories")), stored);
}

void CategoriesControllerTest::refreshCategories_data() {
    QTest::addColumn<QString>("storedLater");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<QString>("expectedOutcome");

    // The first row replaces both entries with one; in the second, "{}" is valid JSON but not an
    // array.
    QTest::newRow("a new stored list replaces the state")
        << json(R"([{"id":"9","label":"Imported one","icon":"59641"}])") << QStringList{"9"}
        << QStringLiteral("<no error>");
    QTest::newRow("an unreadable one fails the operation and keeps the state")
        << QStringLiteral("{}") << QStringList{"1", "2"}
        << QStringLiteral("FormatException: The stored custom categories are not a JSON array");
}

void CategoriesControllerTest::refreshCategories() {
    QFETCH(QString, storedLater);
    QFETCH(QStringList, expectedIds);
    QFETCH(QString, expectedOutcome);

    AppScopeFixture fixture;
    fixture.storeCustomCategories(bankAndMail);
    CategoriesController& controller = fixture.scope().categoriesControllerProvider();
    // Replaced after the controller has read the first list, so only refreshCategories can pick up
    // the new one.
    fixture.storeCustomCategories(storedLater);

    QFuture<void> refreshed;
    // The call itself must not throw; any failure arrives through the future.
    QCOMPARE(failureOf([&] { refreshed = controller.refreshCategories(); }),
             QStringLiteral("<no error>"));

    QCOMPARE(outcomeOf(refreshed), expectedOutcome);
    QCOMPARE(idsOf(controller.state()), expectedIds);
    // One more than the custom ids, for the predefined category.
    QCOMPARE(fixture.scope().allCategoriesProvider().value().size(), expectedIds.size() + 1);
}

void CategoriesControllerTest::entriesNeedTheStorageInstalledInMain() {
    AppScope scope;
    // Each of these entries throws the same error until main installs storage, including those
    // built on the storage.
    const QString notInstalled = QStringLiteral("UnimplementedError: Initialize in main");

    QCOMPARE(failureOf([&] { (void)scope.preferenceStoreProvider(); }), notInstalled);
    QCOMPARE(failureOf([&] { (void)scope.accountStoreProvider(); }), notInstalled);
    QCOMPARE(failureOf([&] { (void)scope.categoryStoreProvider(); }), notInstalled);
    QCOMPARE(failureOf([&] { (void)scope.backupFileProvider(); }), notInstalled);
    QCOMPARE(failureOf([&] { (void)scope.authCodesControllerProvider(); }), notInstalled);
    QCOMPARE(failureOf([&] { (void)scope.categoriesControllerProvider(); }), notInstalled);
    QCOMPARE(failureOf([&] { (void)scope.defaultCategoryLabelProvider(); }), notInstalled);
}

QTEST_GUILESS_MAIN(CategoriesControllerTest)
#include "categories_controller_test.moc"
