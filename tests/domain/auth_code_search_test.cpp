/*
 * Checks AuthCodeSearch. matches tests one account's name and current code against a query,
 * limited to a SearchField, and fieldName and fieldFromName convert a field to and from its text.
 * Each row states the expected result for all three fields at once. In every row, all is true
 * exactly when the name or the code matches.
 */
#include "domain/auth_code_search.h"

#include <QTest>

Q_DECLARE_METATYPE(SearchField)

class AuthCodeSearchTest : public QObject {
    Q_OBJECT

private slots:
    void matchesByField_data();
    void matchesByField();
    void fieldNames();
};

void AuthCodeSearchTest::matchesByField_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<bool>("byAll");

    // The query is a substring matched without regard to letter case: "GIT" is found in "GitHub".
    QTest::newRow("name ignores case") << "GitHub"
                                       << "123456"
                                       << "GIT" << true << false << true;
    QTest::newRow("digits in the code") << "GitHub"
                                        << "093451"
                                        << "345" << false << true << true;
    // The code is matched as text, so its leading zero is kept and can be searched for.
    QTest::newRow("leading zero of the code") << "Mail"
                                              << "012345"
                                              << "01" << false << true << true;
    QTest::newRow("digits in the name") << "Server 42"
                                        << "777777"
                                        << "42" << true << false << true;
    QTest::newRow("no match anywhere") << "GitHub"
                                       << "123456"
                                       << "lab" << false << false << false;
    // The query is not trimmed. A single space matches only names that contain one, and " bank"
    // matches "My Bank" through its space together with case folding.
    QTest::newRow("spaces count, not trimmed") << "My Bank"
                                               << "123456"
                                               << " " << true << false << true;
    QTest::newRow("spaces missing from the name") << "Bank"
                                                  << "123456"
                                                  << " " << false << false << false;
    QTest::newRow("query with outer space") << "My Bank"
                                            << "123456"
                                            << " bank" << true << false << true;
    // Case folding covers non-ASCII letters as well: "äRZ" matches "Ärzte".
    QTest::newRow("non-ASCII case") << "Ärzte"
                                    << "123456"
                                    << "äRZ" << true << false << true;
}

void AuthCodeSearchTest::matchesByField() {
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, query);
    QFETCH(bool, byName);
    QFETCH(bool, byCode);
    QFETCH(bool, byAll);

    QCOMPARE(AuthCodeSearch::matches(name, code, query, SearchField::name), byName);
    QCOMPARE(AuthCodeSearch::matches(name, code, query, SearchField::code), byCode);
    QCOMPARE(AuthCodeSearch::matches(name, code, query, SearchField::all), byAll);
}

void AuthCodeSearchTest::fieldNames() {
    for (SearchField field : {SearchField::name, SearchField::code, SearchField::all})
        QCOMPARE(AuthCodeSearch::fieldFromName(AuthCodeSearch::fieldName(field)), field);
    QCOMPARE(AuthCodeSearch::fieldName(SearchField::all), QStringLiteral("all"));
    // Name lookup is exact, so a name that differs only in letter case gives no field.
    QVERIFY(!AuthCodeSearch::fieldFromName(QStringLiteral("Name")));
}

// No application object is created, since these checks need none.
QTEST_APPLESS_MAIN(AuthCodeSearchTest)

#include "auth_code_search_test.moc"
