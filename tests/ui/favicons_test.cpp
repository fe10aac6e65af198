/*
 * Checks where Favicons points its icon addresses. Each row of the first table edits the fixture's
 * preferences before a Favicons is built on that scope, then compares the address for example.com
 * at size 24 with the expected text. The second table checks addresses guessed from an account
 * name; a name with nothing to guess from gives an empty URL.
 */
#include "app_scope_fixture.h"
#include "ui/favicons.h"

#include <QTest>

#include <functional>

using Preparation = std::function<void(PreferenceStore&)>;
// Registered so that a callable can be a QTest column; each row's lambda edits the store it is
// given.
Q_DECLARE_METATYPE(Preparation)

// Where favicon addresses point: the service named in the preferences, or the default service
// whenever the setting is missing, unusable, or the preferences are not there at all.
class FaviconsTest : public QObject {
    Q_OBJECT

private slots:
    void serviceFromPreferences_data();
    void serviceFromPreferences();
    void addressFor_data();
    void addressFor();
};

void FaviconsTest::serviceFromPreferences_data() {
    QTest::addColumn<Preparation>("prepare");
    QTest::addColumn<QString>("address");

    // Captured by value into each lambda, which runs later in serviceFromPreferences, after this
    // function has returned.
    const QString key = Favicons::serviceUrlKey;
    QTest::newRow("absent") << Preparation([](PreferenceStore&) {})
                            << "https://www.google.com/s2/favicons?domain=example.com&sz=24";
    QTest::newRow("set") << Preparation([key](PreferenceStore& store) {
        store.setString(key, QStringLiteral("https://icons.example.net"));
    }) << "https://icons.example.net/s2/favicons?domain=example.com&sz=24";
    QTest::newRow("wrong type") << Preparation([key](PreferenceStore& store) {
        // An integer under the key counts as unusable, so the default service is expected.
        store.setInt(key, 443);
    }) << "https://www.google.com/s2/favicons?domain=example.com&sz=24";
    QTest::newRow("empty text") << Preparation([key](PreferenceStore& store) {
        store.setString(key, QString());
    }) << "https://www.google.com/s2/favicons?domain=example.com&sz=24";
}

void FaviconsTest::serviceFromPreferences() {
    QFETCH(Preparation, prepare);
    QFETCH(QString, address);

    AppScopeFixture fixture;
    prepare(fixture.preferences());

    QCOMPARE(
        Favicons(fixture.scope()).addressForDomain(QStringLiteral("example.com"), 24.0).toString(),
        address);
}

void FaviconsTest::addressFor_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");

    QTest::newRow("guessed domain")
        << "Example (alice)"
        << "https://www.google.com/s2/favicons?domain=example.com&sz=17";
    QTest::newRow("nothing to guess") << "(alice)"
                                      << "";
}

void FaviconsTest::addressFor() {
    QFETCH(QString, name);
    QFETCH(QString, address);

    AppScopeFixture fixture;

    // The size 17.4 is expected to show as sz=17 in the address.
    const QUrl url = Favicons(fixture.scope()).addressFor(name, 17.4);
    QCOMPARE(url.toString(), address);
    // Checks emptiness on the URL itself, and not only on its printed form.
    QCOMPARE(url.isEmpty(), address.isEmpty());
}

QTEST_GUILESS_MAIN(FaviconsTest)

#include "favicons_test.moc"
