/*
 * Each test builds an AppScopeFixture, seeds stored JSON or preferences where needed, and
 * constructs CategorySettings over its scope. Changes made through the settings are checked both
 * in the maps customCategories() returns and in the categories controller's state or the raw
 * preferences. A new category's id is the fixture clock's fixture.now, so tests that add twice
 * move the clock in between. Icon addresses are passed as QVariant, where null and undefined both
 * mean "no address".
 */
#include "app_scope_fixture.h"
#include "state/categories_controller.h"
#include "state/default_category_label_notifier.h"
#include "ui/category_settings.h"

#include <QFont>
#include <QRawFont>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

// What the categories section reads and changes: the rows' data, how an icon address (or its
// absence) passes through, notifications, and a scope without working storage.
class CategorySettingsTest : public QObject {
    Q_OBJECT

private slots:
    void listsCustomCategories();
    void addAddress_data();
    void addAddress();
    void updateAddress_data();
    void updateAddress();
    void removeDropsTheCategory();
    void defaultLabelFollowsUpdates();
    void withUnreadableCategories();
    void offeredGlyphsExistInTheIconFont();
};

namespace {
// Returns an empty map unless there is exactly one category, so later value lookups give empty
// values and the comparisons fail instead of crashing.
QVariantMap onlyCategory(const CategorySettings& settings) {
    const QVariantList categories = settings.customCategories();
    if (categories.size() != 1)
        return {};
    return categories.first().toMap();
}
} // namespace

void CategorySettingsTest::listsCustomCategories() {
    AppScopeFixture fixture;
    // The first icon is stored as a string and the second as a number; both must come out as the
    // same integer. One address is JSON null and the other a string.
    const char* stored = R"([{"id":"1","label":"Work","icon":"59715","customIconUrl":null},)"
                         R"({"id":"2","label":"Bank","icon":59504,)"
                         R"("customIconUrl":"https://i.example/b.png"}])";
    fixture.storeCustomCategories(QString::fromLatin1(stored));
    const CategorySettings settings(fixture.scope());

    const QVariantList categories = settings.customCategories();
    QCOMPARE(categories.size(), 2);
    const QVariantMap work = categories.at(0).toMap();
    QCOMPARE(work.value("id").toString(), "1");
    QCOMPARE(work.value("label").toString(), "Work");
    QCOMPARE(work.value("icon").toInt(), 59715);
    // QML tells "no address" from an empty one by null.
    QVERIFY(work.value("customIconUrl").isNull());
    const QVariantMap bank = categories.at(1).toMap();
    QCOMPARE(bank.value("id").toString(), "2");
    QCOMPARE(bank.value("label").toString(), "Bank");
    QCOMPARE(bank.value("icon").toInt(), 59504);
    QCOMPARE(bank.value("customIconUrl").toString(), "https://i.example/b.png");
}

// A null QVariant and an invalid (undefined) one must both be stored as no address.
void CategorySettingsTest::addAddress_data() {
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<std::optional<QString>>("stored");

    QTest::newRow("address") << QVariant(QStringLiteral("https://i.example/a.png"))
                             << std::optional<QString>(QStringLiteral("https://i.example/a.png"));
    QTest::newRow("null") << QVariant::fromValue(nullptr) << std::optional<QString>();
    QTest::newRow("undefined") << QVariant() << std::optional<QString>();
}

void CategorySettingsTest::addAddress() {
    QFETCH(QVariant, given);
    QFETCH(std::optional<QString>, stored);

    AppScopeFixture fixture;
    CategorySettings settings(fixture.scope());
    const QSignalSpy changed(&settings, &CategorySettings::customCategoriesChanged);

    // 0xF1CC is the icon's code point, kept as an IconGlyph.
    settings.add(QStringLiteral("Shop"), 0xF1CC, given);

    QCOMPARE(changed.count(), 1);
    const QList<CategoryData>& state = fixture.scope().categoriesControllerProvider().state();
    QCOMPARE(state.size(), 1);
    // The id is the fixture clock's milliseconds written as a decimal string.
    QCOMPARE(state.first().id(), QString::number(fixture.now));
    QCOMPARE(state.first().label(), "Shop");
    QCOMPARE(state.first().icon(), IconGlyph{0xF1CC});
    QCOMPARE(state.first().customIconUrl(), stored);
}

// In the last row, "before" is an empty string, which is passed to add as undefined (see below),
// so the category starts with no address.
void CategorySettingsTest::updateAddress_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QVariant>("after");

    const QString old = QStringLiteral("https://i.example/old.png");
    const QString fresh = QStringLiteral("https://i.example/new.png");
    QTest::newRow("kept when given again") << old << QVariant(old) << QVariant(old);
    QTest::newRow("replaced") << old << QVariant(fresh) << QVariant(fresh);
    QTest::newRow("cleared by null") << old << QVariant::fromValue(nullptr) << QVariant();
    QTest::newRow("set where there was none") << QString() << QVariant(fresh) << QVariant(fresh);
}

void CategorySettingsTest::updateAddress() {
    QFETCH(QString, before);
    QFETCH(QVariant, given);
    QFETCH(QVariant, after);

    AppScopeFixture fixture;
    CategorySettings settings(fixture.scope());
    // An empty "before" is passed as undefined rather than as "", so the category starts with no
    // address at all.
    settings.add(QStringLiteral("Shop"), 0xF1CC, before.isEmpty() ? QVariant() : QVariant(before));
    const QString id = onlyCategory(settings).value("id").toString();

    // update keeps the id and replaces the label, icon and address.
    settings.update(id, QStringLiteral("Games"), 0xE021, given);

    const QVariantMap category = onlyCategory(settings);
    QCOMPARE(category.value("id").toString(), id);
    QCOMPARE(category.value("label").toString(), "Games");
    QCOMPARE(category.value("icon").toInt(), 0xE021);
    // Nullness is compared separately, because a null value and an empty string give the same
    // toString().
    QCOMPARE(category.value("customIconUrl").isNull(), after.isNull());
    QCOMPARE(category.value("customIconUrl").toString(), after.toString());
}

void CategorySettingsTest::removeDropsTheCategory() {
    AppScopeFixture fixture;
    CategorySettings settings(fixture.scope());
    settings.add(QStringLiteral("First"), 0xE943, QVariant());
    // Ids come from the clock, so without this step both categories would get the same id.
    fixture.now += 1;
    settings.add(QStringLiteral("Second"), 0xE943, QVariant());
    // This relies on the list keeping insertion order, with "First" at the front.
    const QString firstId = settings.customCategories().first().toMap().value("id").toString();

    settings.remove(firstId);

    QCOMPARE(onlyCategory(settings).value("label").toString(), "Second");
}

void CategorySettingsTest::defaultLabelFollowsUpdates() {
    AppScopeFixture fixture;
    CategorySettings settings(fixture.scope());
    // With no preference stored, the default label is "Personal".
    QCOMPARE(settings.defaultLabel(), "Personal");
    const QSignalSpy changed(&settings, &CategorySettings::defaultLabelChanged);

    settings.updateDefaultLabel(QStringLiteral("Family"));

    QCOMPARE(changed.count(), 1);
    QCOMPARE(settings.defaultLabel(), "Family");
    // The shared default-label state sees the new label, not just this object.
    QCOMPARE(fixture.scope().defaultCategoryLabelProvider().state(), "Family");
}

void CategorySettingsTest::withUnreadableCategories() {
    AppScopeFixture fixture;
    fixture.storeCustomCategories(QStringLiteral("{not json"));
    fixture.preferences().setString(QStringLiteral("default_category_label"),
                                    QStringLiteral("Home"));
    CategorySettings settings(fixture.scope());

    // Even the newly added "Shop" row does not appear afterwards, as the checks below show.
    settings.add(QStringLiteral("Shop"), 0xF1CC, QVariant());
    settings.updateDefaultLabel(QStringLiteral("Family"));

    // The default row still works; the unreadable list is neither shown nor written over.
    QVERIFY(settings.customCategories().isEmpty());
    QCOMPARE(settings.defaultLabel(), "Family");
    QCOMPARE(fixture.preferences().getString(QStringLiteral("custom_categories")),
             std::optional<QString>(QStringLiteral("{not json")));
}

void CategorySettingsTest::offeredGlyphsExistInTheIconFont() {
    // The family name is checked so that a fallback font cannot quietly take the place of the icon
    // font in the checks below.
    const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("Material Icons")));
    QCOMPARE(font.familyName(), "Material Icons");
    AppScopeFixture fixture;
    const CategorySettings settings(fixture.scope());
    QList<int> glyphs;
    for (const QVariant& icon : settings.offeredIcons())
        glyphs.append(icon.toInt());
    // The three named icons are appended after the offered ones; the set below leaves them out
    // again.
    glyphs << settings.folderIcon() << settings.globeIcon() << settings.defaultIcon();

    for (const int codePoint : glyphs)
        QVERIFY2(font.supportsCharacter(char32_t(codePoint)),
                 qPrintable(QString::number(codePoint, 16)));
    QCOMPARE(settings.offeredIcons().size(), 10);
    // Ten distinct values among the ten offered icons means none is offered twice.
    QCOMPARE(QSet<int>(glyphs.begin(), glyphs.end() - 3).size(), 10);
    QVERIFY(settings.offeredIcons().contains(settings.folderIcon()));
}

// Fonts need a GUI application.
QTEST_MAIN(CategorySettingsTest)

#include "category_settings_test.moc"
