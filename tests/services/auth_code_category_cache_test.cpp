/*
 * Tests AuthCodeCategoryCache's initCache and updateCache. They read the default-category label
 * and the custom-category JSON through a CategoryStore over an in-memory PreferenceStore, fill the
 * global CategoryRegistry, and log one line per call. initCache must take effect once, keep what
 * it read if it fails, and allow a retry after a failure. updateCache rebuilds the table on every
 * call but never sets the initialised mark. The registry is global, so cleanup resets it after
 * every test.
 */
#include "domain/auth_code_category.h"
#include "domain/category_registry.h"
#include "log_capture.h"
#include "services/auth_code_category_cache.h"
#include "services/category_store.h"
#include "services/preference_store.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <memory>

namespace {
const QString labelKey = QString::fromLatin1(CategoryStore::defaultCategoryLabelKey);
const QString categoriesKey = QString::fromLatin1(CategoryStore::customCategoriesKey);

// Matches the whole line literally, with regex characters escaped.
QRegularExpression exactly(const QString& line) {
    return QRegularExpression(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(line)));
}

// For failures whose end is the JSON decoder's own wording.
QRegularExpression startingWith(const QString& line) {
    // Anchored only at the start, so any decoder wording after the prefix is accepted.
    return QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(line));
}

// Puts a value of the type the variant holds under the key; an invalid variant removes the key.
void store(PreferenceStore& preferences, const QString& key, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        preferences.remove(key);
        break;
    case QMetaType::Bool:
        preferences.setBool(key, value.toBool());
        break;
    case QMetaType::LongLong:
        // A qlonglong variant is stored through setInt, so the row with qlonglong{5} puts a number
        // under the categories key.
        preferences.setInt(key, value.toLongLong());
        break;
    default:
        // Any other type, such as QString, is stored as its text.
        preferences.setString(key, value.toString());
    }
}
} // namespace

class AuthCodeCategoryCacheTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(_folder.isValid());
        // Nothing needs to reach the disk: reads come from memory.
        _store = std::make_unique<PreferenceStore>(_folder.filePath(QStringLiteral("prefs.json")),
                                                   [](const QString&, const QByteArray&) {});
    }

    void cleanup() {
        _store.reset();
        // The registry outlives each test, so it is reset to its uninitialised, empty state.
        CategoryRegistry::reset();
    }

    void initCacheFillsRegistry() {
        _store->setString(labelKey, QStringLiteral("Work"));
        // Entries without an id and entries that are not objects are dropped. The numeric id 2 is
        // reached as "custom_2". The second id "1" replaces the first, so its label is "Later" and
        // the count is 2.
        _store->setString(categoriesKey, QStringLiteral(R"([)"
                                                        R"({"id": "1", "label": "First"},)"
                                                        R"({"label": "Without id"},)"
                                                        R"("not an object", 7, null,)"
                                                        R"({"id": 2, "label": "Numeric id"},)"
                                                        R"({"id": "1", "label": "Later"}])"));
        LogCapture log;

        AuthCodeCategoryCache::initCache(CategoryStore(*_store));

        QCOMPARE(log.take(), QStringList{QStringLiteral(
                                 "AuthCodeCategory cache initialized with 2 categories")});
        QVERIFY(CategoryRegistry::isInitialised());
        QCOMPARE(CategoryRegistry::size(), 2);
        QCOMPARE(AuthCodeCategory::fromJson(QStringLiteral("default")).label(), "Work");
        QCOMPARE(AuthCodeCategory::fromJson(QStringLiteral("custom_1")).label(), "Later");
        QCOMPARE(AuthCodeCategory::fromJson(QStringLiteral("custom_2")).label(), "Numeric id");
    }

    void initCacheRunsOnlyOnce() {
        _store->setString(categoriesKey, QStringLiteral(R"([{"id": "1"}])"));
        // The first call reads no label, so the default stays "Personal".
        AuthCodeCategoryCache::initCache(CategoryStore(*_store));
        _store->setString(labelKey, QStringLiteral("Work"));
        _store->setString(categoriesKey, QStringLiteral(R"([{"id": "2"}, {"id": "3"}])"));
        LogCapture log;

        // The second call logs nothing and reads nothing, so the new label and both new ids are
        // ignored.
        AuthCodeCategoryCache::initCache(CategoryStore(*_store));

        QCOMPARE(log.take(), QStringList());
        QCOMPARE(CategoryRegistry::size(), 1);
        QVERIFY(CategoryRegistry::entry(QStringLiteral("1")));
        QCOMPARE(CategoryRegistry::defaultLabel(), "Personal");
    }

    void failedInitCacheKeepsWhatItReadAndCanBeRetried() {
        _store->setString(labelKey, QStringLiteral("Family"));
        _store->setString(categoriesKey, QStringLiteral(R"({"id": "1"})"));
        LogCapture log;

        // The categories are an object rather than an array, so the call fails after the label has
        // been read.
        AuthCodeCategoryCache::initCache(CategoryStore(*_store));

        QCOMPARE(log.take(), QStringList{QStringLiteral(
                                 "Error initializing AuthCodeCategory cache: FormatException: "
                                 "Stored custom categories are not a JSON array")});
        QVERIFY(!CategoryRegistry::isInitialised());
        // The label read before the failure is kept, while the table stays empty.
        QCOMPARE(CategoryRegistry::defaultLabel(), "Family");
        QCOMPARE(CategoryRegistry::size(), 0);
        // An id missing from the table gives the label "Imported".
        QCOMPARE(AuthCodeCategory::fromJson(QStringLiteral("custom_1")).label(), "Imported");

        _store->setString(categoriesKey, QStringLiteral(R"([{"id": "1"}])"));
        // After a failure initCache runs again and succeeds.
        AuthCodeCategoryCache::initCache(CategoryStore(*_store));

        QCOMPARE(log.take(), QStringList{QStringLiteral(
                                 "AuthCodeCategory cache initialized with 1 categories")});
        QVERIFY(CategoryRegistry::isInitialised());
    }

    void updateCacheRebuildsRegistry_data() {
        QTest::addColumn<QVariant>("label"); // invalid: key absent
        QTest::addColumn<QVariant>("categories");
        QTest::addColumn<QString>("expectedLabel");
        QTest::addColumn<QStringList>("expectedIds");
        QTest::addColumn<QRegularExpression>("expectedLog");

        const QString work = QStringLiteral("Work");
        const QString family = QStringLiteral("Family");
        const QString updatedWith =
            QStringLiteral("AuthCodeCategory cache updated with %1 categories");
        const QString failed = QStringLiteral("Error updating AuthCodeCategory cache: ");

        QTest::newRow("new label and categories replace the old ones")
            << QVariant(family) << QVariant(R"([{"id": "3"}, {"id": "1"}])") << family
            << QStringList{"1", "3"} << exactly(updatedWith.arg(2));
        // With both keys removed, the label keeps "Work" from initCache, and the table is emptied
        // rather than kept.
        QTest::newRow("absent label keeps the current one, absent categories empty the table")
            << QVariant() << QVariant() << work << QStringList() << exactly(updatedWith.arg(0));
        QTest::newRow("empty array empties the table")
            << QVariant() << QVariant("[]") << work << QStringList() << exactly(updatedWith.arg(0));
        // A bool under the label key is ignored, so "Work" stays.
        QTest::newRow("label of another type is ignored")
            << QVariant(true) << QVariant(R"([{"id": "3"}])") << work << QStringList{"3"}
            << exactly(updatedWith.arg(1));
        QTest::newRow("categories of another type count as absent")
            << QVariant(family) << QVariant(qlonglong{5}) << family << QStringList()
            << exactly(updatedWith.arg(0));
        // The label is applied before the categories fail, so "Family" stays although the table is
        // empty.
        QTest::newRow("categories not an array are logged, label already taken")
            << QVariant(family) << QVariant(R"({"id": "3"})") << family << QStringList()
            << exactly(failed + "FormatException: Stored custom categories are not a JSON array");
        QTest::newRow("truncated categories are logged, table left empty")
            << QVariant() << QVariant(R"([{"id": "3"}, {"id": "4")") << work << QStringList()
            << startingWith(failed + "FormatException: ");
        // Nesting 50,000 levels deep must produce the store's own nesting message, not the
        // decoder's.
        QTest::newRow("categories nested 50000 deep are logged, table left empty")
            << QVariant()
            << QVariant(QStringLiteral(R"([{"id": "3", "more": )") + QString(50000, u'[') +
                        QString(50000, u']') + QStringLiteral("}]"))
            << work << QStringList()
            << exactly(failed + "FormatException: Stored custom categories are nested too deeply");
    }

    void updateCacheRebuildsRegistry() {
        QFETCH(QVariant, label);
        QFETCH(QVariant, categories);
        QFETCH(QString, expectedLabel);
        QFETCH(QStringList, expectedIds);
        QFETCH(QRegularExpression, expectedLog);

        // Every row starts from label "Work" and ids "1" and "2" set by initCache, then changes
        // both keys before updating.
        _store->setString(labelKey, QStringLiteral("Work"));
        _store->setString(categoriesKey, QStringLiteral(R"([{"id": "1"}, {"id": "2"}])"));
        AuthCodeCategoryCache::initCache(CategoryStore(*_store));
        store(*_store, labelKey, label);
        store(*_store, categoriesKey, categories);
        LogCapture log;

        AuthCodeCategoryCache::updateCache(CategoryStore(*_store));

        const QStringList lines = log.take();
        // Each update logs exactly one line, whether it succeeds or fails.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(expectedLog.match(lines.first()).hasMatch(), qPrintable(lines.first()));
        QCOMPARE(CategoryRegistry::defaultLabel(), expectedLabel);
        QCOMPARE(CategoryRegistry::size(), expectedIds.size());
        for (const QString& id : expectedIds)
            QVERIFY2(CategoryRegistry::entry(id), qPrintable(id));
        // The mark set by initCache survives the update, including a failed one.
        QVERIFY(CategoryRegistry::isInitialised());
    }

    void updateCacheLeavesInitialisedMarkAlone() {
        _store->setString(categoriesKey, QStringLiteral(R"([{"id": "1"}])"));
        LogCapture log;

        // updateCache is called without initCache first.
        AuthCodeCategoryCache::updateCache(CategoryStore(*_store));

        QCOMPARE(log.take(),
                 QStringList{QStringLiteral("AuthCodeCategory cache updated with 1 categories")});
        // The table is filled but the registry still reports that it is not initialised.
        QVERIFY(!CategoryRegistry::isInitialised());
        QVERIFY(CategoryRegistry::entry(QStringLiteral("1")));
    }

private:
    QTemporaryDir _folder;
    std::unique_ptr<PreferenceStore> _store;
};

QTEST_GUILESS_MAIN(AuthCodeCategoryCacheTest)
#include "auth_code_category_cache_test.moc"
