/*
 * Tests the category model. AuthCodeCategory is the category an account stores as an id string and
 * resolves through the static CategoryRegistry. CategoryData is a custom category read from and
 * written to JSON, and Category wraps one of the two as predefined or custom. Resolution rows
 * first rebuild the registry from a stored default label and a JSON list of custom categories, and
 * cleanup resets it after each row. Other rows pin equality and hashing, matching a Category
 * against an account's category, conversion into an account category, and the text descriptions.
 */
#include "domain/auth_code_category.h"
#include "domain/category.h"
#include "domain/category_data.h"
#include "domain/category_registry.h"
#include "domain/format_error.h"
#include "domain/material_icons.h"

#include <QTest>
#include <optional>

// Each type used as a test data column or QFETCH variable must be registered with Qt's metatype
// system.
Q_DECLARE_METATYPE(nlohmann::json)
Q_DECLARE_METATYPE(nlohmann::ordered_json)
Q_DECLARE_METATYPE(IconGlyph)
Q_DECLARE_METATYPE(AuthCodeCategory)
Q_DECLARE_METATYPE(CategoryData)
Q_DECLARE_METATYPE(Category)

// Readable QCOMPARE failures for the category types.
char* toString(const IconGlyph& icon) {
    // Prints the code point in decimal together with its font family.
    return QTest::toString(QStringLiteral("%1 in %2").arg(icon.codePoint).arg(icon.fontFamily));
}
char* toString(const std::optional<QString>& text) {
    // An absent value prints as (none).
    return QTest::toString(text.value_or(QStringLiteral("(none)")));
}
char* toString(const AuthCodeCategory& category) {
    return QTest::toString(category.toString());
}
char* toString(const CategoryData& category) {
    return QTest::toString(category.toString());
}
char* toString(const Category& category) {
    return QTest::toString(category.toString());
}

namespace {
// 0xE7FD, the "person" glyph: the value older writers store as a number and newer ones as text.
constexpr int person = 59389;

// The custom categories the resolution table reads through the registry.
QString storedCategories() {
    using Json = nlohmann::json;
    // Each entry feeds one resolvesStoredId row. The id 1700000000009 is stored as a number. The
    // icons vary between number, decimal text, other text, missing, null, a whole float and 1e300,
    // and the labels between present, missing and null.
    const Json categories = Json::array({
        {{"id", "1700000000001"},
         {"label", "Banking"},
         {"icon", 59389},
         {"customIconUrl", nullptr}},
        {{"id", "1700000000002"}, {"label", "Games"}, {"icon", "59389"}},
        {{"id", "1700000000003"}, {"icon", 59389}},
        {{"id", "1700000000004"}, {"label", nullptr}, {"icon", 59389}},
        {{"id", "1700000000005"},
         {"label", "Mail"},
         {"icon", "envelope"},
         {"customIconUrl", "https://example.com/mail.png"}},
        {{"id", "1700000000006"}, {"label", "Travel"}},
        {{"id", "1700000000007"}, {"label", "Shops"}, {"icon", nullptr}},
        {{"id", "1700000000008"}, {"label", "Whole"}, {"icon", 59389.0}},
        {{"id", 1700000000009}, {"label", "Numeric id"}, {"icon", 59389}},
        {{"id", "1700000000010"}, {"label", "Huge"}, {"icon", 1e300}},
    });
    // The registry is rebuilt from JSON text, so the list is dumped to a string.
    return QString::fromStdString(categories.dump());
}

std::optional<QString> optionalFrom(const QString& text) {
    // Only a null QString means absent; an empty but non-null string still gives a present value.
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

CategoryData work(const QString& label = QStringLiteral("Work")) {
    // The id and icon are fixed and only the label varies, so rows can differ in exactly one
    // field.
    return {QStringLiteral("1700000000001"), label, MaterialIcons::work};
}
} // namespace

class CategoryTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls cleanup after every data row, so the registry built by one row never reaches
    // the next.
    void cleanup() { CategoryRegistry::reset(); }

    void resolvesStoredId_data() {
        QTest::addColumn<QString>("storedLabel"); // null: "default_category_label" absent
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expectedId");
        QTest::addColumn<QString>("expectedLabel");
        QTest::addColumn<int>("expectedIcon");
        QTest::addColumn<QString>("expectedIconUrl"); // null: none

        // There are two fallback glyphs. The person outline belongs to the default category. The
        // folder is used for custom ids whose icon is missing or unreadable, and for unknown ids.
        const int personOutline = MaterialIcons::personOutline.codePoint;
        const int folder = MaterialIcons::folder.codePoint;
        const QString work = QStringLiteral("Work");
        const QString personal = QStringLiteral("Personal");
        const QString none;

        QTest::newRow("default takes the stored label")
            << work << "default"
            << "default" << work << personOutline << none;
        QTest::newRow("default without a stored label is Personal")
            << none << "default"
            << "default" << personal << personOutline << none;
        // Any id without the custom_ prefix collapses to default, but with the fixed label
        // Personal rather than the stored label, and toJson then writes default.
        QTest::newRow("unprefixed id is the fixed default, not the stored label")
            << work << "family"
            << "default" << personal << personOutline << none;
        // The prefix check is case sensitive, so Custom_ counts as no prefix at all.
        QTest::newRow("prefix in another case is unprefixed")
            << work << "Custom_1700000000001"
            << "default" << personal << personOutline << none;
        QTest::newRow("known custom id with icon as number") << work << "custom_1700000000001"
                                                             << "custom_1700000000001"
                                                             << "Banking" << person << none;
        // The decimal text 59389 parses to the same code point as the number.
        QTest::newRow("known custom id with icon as text gives the same glyph")
            << work << "custom_1700000000002"
            << "custom_1700000000002"
            << "Games" << person << none;
        QTest::newRow("missing label reads as Custom") << work << "custom_1700000000003"
                                                       << "custom_1700000000003"
                                                       << "Custom" << person << none;
        QTest::newRow("null label reads as Custom") << work << "custom_1700000000004"
                                                    << "custom_1700000000004"
                                                    << "Custom" << person << none;
        // Here the registry falls back to the folder, whereas CategoryData::fromJson refuses icon
        // text that is not a number; the custom icon address is kept.
        QTest::newRow("unreadable icon text is the folder, custom icon address kept")
            << work << "custom_1700000000005"
            << "custom_1700000000005"
            << "Mail" << folder << "https://example.com/mail.png";
        QTest::newRow("missing icon is the folder") << work << "custom_1700000000006"
                                                    << "custom_1700000000006"
                                                    << "Travel" << folder << none;
        QTest::newRow("null icon is the folder") << work << "custom_1700000000007"
                                                 << "custom_1700000000007"
                                                 << "Shops" << folder << none;
        QTest::newRow("icon as a whole floating number") << work << "custom_1700000000008"
                                                         << "custom_1700000000008"
                                                         << "Whole" << person << none;
        // Registry entries are found by the text of their id, so a numeric stored id still matches
        // custom_1700000000009, although CategoryData::fromJson refuses a numeric id.
        QTest::newRow("stored numeric id is found by its text") << work << "custom_1700000000009"
                                                                << "custom_1700000000009"
                                                                << "Numeric id" << person << none;
        // 1e300 cannot fit an int, so the icon falls back to the folder.
        QTest::newRow("icon number beyond the int range is the folder")
            << work << "custom_1700000000010"
            << "custom_1700000000010"
            << "Huge" << folder << none;
        // A custom id absent from the registry still resolves, as Imported with the folder, and
        // keeps its id for writing back.
        QTest::newRow("unknown custom id is Imported with the folder")
            << work << "custom_42"
            << "custom_42"
            << "Imported" << folder << none;
        // An empty id after the prefix is treated like any unknown custom id.
        QTest::newRow("bare prefix is an unknown custom id") << work << "custom_"
                                                             << "custom_"
                                                             << "Imported" << folder << none;
    }

    void resolvesStoredId() {
        QFETCH(QString, storedLabel);
        QFETCH(QString, id);
        QFETCH(QString, expectedId);
        QFETCH(QString, expectedLabel);
        QFETCH(int, expectedIcon);
        QFETCH(QString, expectedIconUrl);

        // fromJson reads the registry, so it is rebuilt before the lookup; the stored label
        // matters only for the default id.
        CategoryRegistry::rebuild(optionalFrom(storedLabel), storedCategories());
        const AuthCodeCategory category = AuthCodeCategory::fromJson(id);

        QCOMPARE(category.id(), expectedId);
        QCOMPARE(category.label(), expectedLabel);
        QCOMPARE(category.icon(), (IconGlyph{expectedIcon}));
        QCOMPARE(category.customIconUrl(), optionalFrom(expectedIconUrl));
        QCOMPARE(category.toJson(), expectedId);
    }

    void rejectsUnreadableRegistryEntry_data() {
        QTest::addColumn<nlohmann::json>("entry");

        // A missing or null label reads as Custom, but a label of the wrong JSON type is an error.
        QTest::newRow("label is a number") << nlohmann::json{{"id", "1"}, {"label", 7}};
        QTest::newRow("label is an object")
            << nlohmann::json{{"id", "1"}, {"label", {{"text", "Work"}}}};
        QTest::newRow("custom icon address is a number")
            << nlohmann::json{{"id", "1"}, {"label", "Work"}, {"customIconUrl", 7}};
    }

    void rejectsUnreadableRegistryEntry() {
        QFETCH(nlohmann::json, entry);

        // rebuild takes these entries without throwing; the FormatError comes only when fromJson
        // resolves custom_1 and reads the entry.
        CategoryRegistry::rebuild(std::nullopt,
                                  QString::fromStdString(nlohmann::json::array({entry}).dump()));

        QVERIFY_THROWS_EXCEPTION(FormatError,
                                 AuthCodeCategory::fromJson(QStringLiteral("custom_1")));
    }

    void comparesAccountCategoriesById_data() {
        QTest::addColumn<AuthCodeCategory>("a");
        QTest::addColumn<AuthCodeCategory>("b");
        QTest::addColumn<bool>("equal");

        // Rebuilds the registry with an entry X labelled Stored, resolves the id, then resets, so
        // rows built after it see an empty registry again.
        const auto resolved = [](const char* id) {
            CategoryRegistry::rebuild(std::nullopt,
                                      QStringLiteral("[{\"id\": \"X\", \"label\": \"Stored\"}]"));
            const AuthCodeCategory category = AuthCodeCategory::fromJson(QString::fromLatin1(id));
            CategoryRegistry::reset();
            return category;
        };
        const auto custom = [](const char* id, const char* label) {
            return AuthCodeCategory::custom(QString::fromLatin1(id), QString::fromLatin1(label),
                                            MaterialIcons::work);
        };

        QTest::newRow("custom X and resolved custom_X, other label and icon")
            << custom("X", "Mine") << resolved("custom_X") << true;
        QTest::newRow("custom X and Imported custom_X")
            << custom("X", "Mine") << AuthCodeCategory::fromJson("custom_X") << true;
        // Both have the id default, so the labels Personal and Work do not matter.
        QTest::newRow("default Personal and default Work")
            << AuthCodeCategory::defaultCategory()
            << AuthCodeCategory::withLabel(QStringLiteral("Work")) << true;
        QTest::newRow("different custom ids, same label")
            << custom("X", "Same") << custom("Y", "Same") << false;
        // custom prefixes its id, giving custom_default, which differs from default.
        QTest::newRow("default and a custom category called default")
            << AuthCodeCategory::defaultCategory() << custom("default", "Personal") << false;
    }

    void comparesAccountCategoriesById() {
        QFETCH(AuthCodeCategory, a);
        QFETCH(AuthCodeCategory, b);
        QFETCH(bool, equal);

        // Both orders are checked so that equality stays symmetric.
        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
        // Equal values must hash equally under the same seed, here 7, or a hashed container would
        // treat them as different keys.
        if (equal)
            QCOMPARE(qHash(a, 7), qHash(b, 7));
    }

    void comparesCategories_data() {
        QTest::addColumn<Category>("a");
        QTest::addColumn<Category>("b");
        QTest::addColumn<bool>("equal");

        // Unlike account categories, custom categories compare every field of their CategoryData,
        // including the icon font and the custom icon address.
        const auto url = std::optional<QString>(QStringLiteral("https://example.com/w.png"));
        // Predefined categories compare through their account category, so two default ids with
        // other labels are equal.
        QTest::newRow("predefined Personal and predefined Work")
            << Category::predefined(AuthCodeCategory::defaultCategory())
            << Category::predefined(AuthCodeCategory::withLabel(QStringLiteral("Work"))) << true;
        QTest::newRow("custom with all fields equal")
            << Category::customCategory(work().withCustomIconUrl(url))
            << Category::customCategory(work().withCustomIconUrl(url)) << true;
        QTest::newRow("custom differing in label")
            << Category::customCategory(work()) << Category::customCategory(work("Office"))
            << false;
        QTest::newRow("custom differing in icon")
            << Category::customCategory(work())
            << Category::customCategory(work().withIcon(MaterialIcons::email)) << false;
        // The same code point in another font family still counts as a different icon.
        QTest::newRow("custom differing in icon font only")
            << Category::customCategory(work())
            << Category::customCategory(
                   work().withIcon(IconGlyph{MaterialIcons::work.codePoint, "OtherFont"}))
            << false;
        QTest::newRow("custom differing in custom icon address")
            << Category::customCategory(work())
            << Category::customCategory(work().withCustomIconUrl(url)) << false;
        // A predefined and a custom category are not equal here, even though both describe the
        // same id, label and icon.
        QTest::newRow("predefined and custom variant of the same category")
            << Category::predefined(AuthCodeCategory::custom(work().id(), "Work", work().icon()))
            << Category::customCategory(work()) << false;
    }

    void comparesCategories() {
        QFETCH(Category, a);
        QFETCH(Category, b);
        QFETCH(bool, equal);

        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
        if (equal)
            QCOMPARE(qHash(a, 7), qHash(b, 7));
    }

    void readsCategoryData_data() {
        QTest::addColumn<nlohmann::json>("json");
        QTest::addColumn<CategoryData>("expected");

        const QString id = QStringLiteral("1700000000001");
        const QString label = QStringLiteral("Work");
        const IconGlyph personGlyph{person};
        const nlohmann::json withoutIcon{{"id", "1700000000001"}, {"label", "Work"}};
        // Copies the icon-less object and adds the given icon value, so each row differs only in
        // its icon.
        const auto stored = [&](nlohmann::json icon) {
            nlohmann::json json = withoutIcon;
            json["icon"] = std::move(icon);
            return json;
        };
        QTest::newRow("icon as number") << stored(59389) << CategoryData(id, label, personGlyph);
        QTest::newRow("icon as text gives the same glyph")
            << stored("59389") << CategoryData(id, label, personGlyph);
        // Blanks around decimal icon text are trimmed before parsing.
        QTest::newRow("icon as text with surrounding blanks")
            << stored(" 59389 ") << CategoryData(id, label, personGlyph);
        // CategoryData falls back to the category glyph, whereas registry resolution in
        // resolvesStoredId falls back to the folder.
        QTest::newRow("missing icon is the category glyph")
            << withoutIcon << CategoryData(id, label, MaterialIcons::category);
        QTest::newRow("null icon is the category glyph")
            << stored(nullptr) << CategoryData(id, label, MaterialIcons::category);
        // A boolean is neither a number nor text and falls back like a missing icon, while
        // unreadable icon text is refused.
        QTest::newRow("icon of another kind is the category glyph")
            << stored(true) << CategoryData(id, label, MaterialIcons::category);
        // A float is accepted only when it is whole and fits an int: 59389.0 gives the person
        // glyph, while 59389.5 and 1e300 fall back.
        QTest::newRow("whole floating icon number")
            << stored(59389.0) << CategoryData(id, label, personGlyph);
        QTest::newRow("fractional icon number is the category glyph")
            << stored(59389.5) << CategoryData(id, label, MaterialIcons::category);
        QTest::newRow("icon number beyond the int range is the category glyph")
            << stored(1e300) << CategoryData(id, label, MaterialIcons::category);
        // 2^63 is stored as an unsigned 64-bit number beyond the int range, so it falls back too.
        QTest::newRow("huge unsigned icon number is the category glyph")
            << stored(std::uint64_t{1} << 63) << CategoryData(id, label, MaterialIcons::category);

        nlohmann::json withUrl = stored("59389");
        withUrl["customIconUrl"] = "https://example.com/w.png";
        QTest::newRow("custom icon address")
            << withUrl
            << CategoryData(id, label, personGlyph, QStringLiteral("https://example.com/w.png"));
        // The same object with the address set to null reads as no address.
        withUrl["customIconUrl"] = nullptr;
        QTest::newRow("null custom icon address is none")
            << withUrl << CategoryData(id, label, personGlyph);
    }

    void readsCategoryData() {
        QFETCH(nlohmann::json, json);
        QFETCH(CategoryData, expected);

        QCOMPARE(CategoryData::fromJson(json), expected);
    }

    void rejectsUnreadableCategoryData_data() {
        QTest::addColumn<nlohmann::json>("json");

        using Json = nlohmann::json;
        QTest::newRow("missing id") << Json{{"label", "Work"}, {"icon", "59389"}};
        // The id must be JSON text; a number is refused here, unlike in the registry.
        QTest::newRow("numeric id") << Json{{"id", 1700000000001}, {"label", "Work"}};
        QTest::newRow("missing label") << Json{{"id", "1"}, {"icon", "59389"}};
        QTest::newRow("null label") << Json{{"id", "1"}, {"label", nullptr}};
        QTest::newRow("icon text that is not a number")
            << Json{{"id", "1"}, {"label", "Work"}, {"icon", "star"}};
        // Icon text must be plain decimal digits: a fraction, hexadecimal or empty text is
        // refused, even though the number 59389.0 is accepted.
        QTest::newRow("icon text with a fraction")
            << Json{{"id", "1"}, {"label", "Work"}, {"icon", "59389.0"}};
        QTest::newRow("icon text in hexadecimal")
            << Json{{"id", "1"}, {"label", "Work"}, {"icon", "0xE7FD"}};
        QTest::newRow("empty icon text") << Json{{"id", "1"}, {"label", "Work"}, {"icon", ""}};
        // A JSON array in place of an object is refused.
        QTest::newRow("not an object") << Json::array({"1", "Work"});
    }

    void rejectsUnreadableCategoryData() {
        QFETCH(nlohmann::json, json);

        QVERIFY_THROWS_EXCEPTION(FormatError, CategoryData::fromJson(json));
    }

    void writesCategoryData_data() {
        QTest::addColumn<CategoryData>("category");
        QTest::addColumn<nlohmann::ordered_json>("expected");

        using Json = nlohmann::ordered_json;
        // The icon is written as decimal text and an absent address as null, so the customIconUrl
        // member is present even without an address.
        QTest::newRow("without custom icon address")
            << CategoryData(QStringLiteral("1700000000001"), QStringLiteral("Work"),
                            IconGlyph{person})
            << Json{{"id", "1700000000001"},
                    {"label", "Work"},
                    {"icon", "59389"},
                    {"customIconUrl", nullptr}};
        // 58740 is the decimal form of the category glyph, shown as U+0E574 in
        // describesCategories; the non-ASCII label must survive the conversion between QString and
        // JSON text.
        QTest::newRow("with custom icon address and a non-ASCII label")
            << CategoryData(QStringLiteral("2"), QStringLiteral("Ärzte"), MaterialIcons::category,
                            QStringLiteral("https://example.com/a.png"))
            << Json{{"id", "2"},
                    {"label", "Ärzte"},
                    {"icon", "58740"},
                    {"customIconUrl", "https://example.com/a.png"}};
    }

    void writesCategoryData() {
        QFETCH(CategoryData, category);
        QFETCH(nlohmann::ordered_json, expected);

        // ordered_json keeps members in insertion order, which the textual comparison below
        // depends on.
        const nlohmann::ordered_json written = category.toJson();

        // Compared as text so the member order counts.
        QCOMPARE(QString::fromStdString(written.dump()), QString::fromStdString(expected.dump()));
        // Reading the written JSON must give back an equal category.
        QCOMPARE(CategoryData::fromJson(written), category);
    }

    void matchesAccountCategory_data() {
        QTest::addColumn<Category>("category");
        QTest::addColumn<AuthCodeCategory>("account");
        QTest::addColumn<bool>("matches");

        const auto account = [](const char* id) {
            // Accounts are built directly with an arbitrary id, another label and the lock icon,
            // so a match can depend only on the id.
            return AuthCodeCategory(QString::fromLatin1(id), QStringLiteral("Other label"),
                                    MaterialIcons::lock);
        };
        const Category predefined =
            Category::predefined(AuthCodeCategory::withLabel(QStringLiteral("Work")));
        const CategoryData one(QStringLiteral("1"), QStringLiteral("One"), MaterialIcons::work);

        // A predefined category matches through account-category equality, which compares ids
        // alone.
        QTest::newRow("predefined matches default whatever its label")
            << predefined << account("default") << true;
        QTest::newRow("predefined does not match a custom account")
            << predefined << account("custom_1") << false;
        QTest::newRow("custom matches its prefixed id whatever its label")
            << Category::customCategory(one) << account("custom_1") << true;
        // Custom matching compares against custom_ plus the id exactly, not as a prefix, so
        // custom_10 does not match the custom category 1.
        QTest::newRow("custom does not match a longer id")
            << Category::customCategory(one) << account("custom_10") << false;
        QTest::newRow("custom does not match its unprefixed id")
            << Category::customCategory(one) << account("1") << false;
        // The expected id is custom_default, so a custom category with the id default does not
        // match the default account.
        QTest::newRow("custom called default does not match the default")
            << Category::customCategory(CategoryData(QStringLiteral("default"), QStringLiteral("D"),
                                                     MaterialIcons::work))
            << account("default") << false;
        // The wrapped account category's id is custom_1, so the predefined wrapper matches an
        // account with that id.
        QTest::newRow("predefined wrapping a custom account category matches by id")
            << Category::predefined(AuthCodeCategory::custom("1", "One", MaterialIcons::work))
            << account("custom_1") << true;
    }

    void matchesAccountCategory() {
        QFETCH(Category, category);
        QFETCH(AuthCodeCategory, account);
        QFETCH(bool, matches);

        QCOMPARE(category.matches(account), matches);
    }

    void turnsIntoAccountCategory_data() {
        QTest::addColumn<Category>("category");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<IconGlyph>("icon");

        // Conversion prefixes the id and drops the custom icon address.
        QTest::newRow("custom gets the prefixed id, its label and icon, no icon address")
            << Category::customCategory(CategoryData(QStringLiteral("1"), QStringLiteral("One"),
                                                     MaterialIcons::work,
                                                     QStringLiteral("https://example.com/1.png")))
            << "custom_1"
            << "One" << MaterialIcons::work;
        // withLabel keeps the id default and the person outline glyph and changes only the label.
        QTest::newRow("predefined gives its payload")
            << Category::predefined(AuthCodeCategory::withLabel(QStringLiteral("Work")))
            << "default"
            << "Work" << MaterialIcons::personOutline;
    }

    void turnsIntoAccountCategory() {
        QFETCH(Category, category);
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(IconGlyph, icon);

        const AuthCodeCategory account = category.toAuthCodeCategory();

        QCOMPARE(account.id(), id);
        QCOMPARE(account.label(), label);
        QCOMPARE(account.icon(), icon);
        // Neither conversion keeps a custom icon address.
        QVERIFY(!account.customIconUrl());
        // The converted account category must match the category it came from.
        QVERIFY(category.matches(account));
    }

    void describesCategories() {
        const CategoryData data(QStringLiteral("1"), QStringLiteral("Work"),
                                MaterialIcons::category,
                                QStringLiteral("https://example.com/w.png"));

        // The icon prints as U+ followed by five zero-padded upper-case hex digits, and a present
        // address prints as it is.
        QCOMPARE(data.toString(), "CategoryData(id: 1, label: Work, icon: IconData(U+0E574), "
                                  "customIconUrl: https://example.com/w.png)");
        // An absent address prints as null.
        QCOMPARE(Category::customCategory(data.withCustomIconUrl(std::nullopt)).toString(),
                 "Category.customCategory(category: CategoryData(id: 1, label: Work, "
                 "icon: IconData(U+0E574), customIconUrl: null))");
        // A predefined category shows only the id and label of its account category.
        QCOMPARE(Category::predefined(AuthCodeCategory::defaultCategory()).toString(),
                 "Category.predefined(category: AuthCodeCategory(id: default, label: Personal))");
    }
};

QTEST_GUILESS_MAIN(CategoryTest)
#include "category_test.moc"
