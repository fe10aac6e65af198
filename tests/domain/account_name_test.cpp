/*
 * Table-driven checks of AccountName. split turns a stored name into an issuer and an account
 * name, and compose builds the stored form back from the two. The split rows pin down exactly when
 * a name is split: the text must end in ')' and contain ' (', and it must have no line break
 * anywhere; every other text stays whole as the name with an empty issuer. The last test requires
 * split followed by compose to return every listed stored name unchanged.
 */
#include "domain/account_name.h"

#include <QTest>

class AccountNameTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the stored text, then the name and issuer that split must return.
    void splitsTheStoredName_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("issuer");

        // The text before the space and '(' becomes the issuer, and the text inside the
        // parentheses becomes the name.
        QTest::newRow("issuer and account") << "Example (alice)"
                                            << "alice"
                                            << "Example";
        QTest::newRow("no parentheses") << "GitHub"
                                        << "GitHub"
                                        << "";
        QTest::newRow("issuer with spaces") << "Big Bank Ltd (me@example.com)"
                                            << "me@example.com"
                                            << "Big Bank Ltd";
        QTest::newRow("parentheses not at the end") << "A (b) c"
                                                    << "A (b) c"
                                                    << "";
        QTest::newRow("no space before the parenthesis") << "A(b)"
                                                         << "A(b)"
                                                         << "";
        // The split is taken at the first ' (', so the name keeps the inner ') (': "A (b) (c)"
        // gives issuer "A" and name "b) (c".
        QTest::newRow("two parenthesised parts: the first opens the name") << "A (b) (c)"
                                                                           << "b) (c"
                                                                           << "A";
        QTest::newRow("empty parentheses give an empty name") << "A ()"
                                                              << ""
                                                              << "A";
        // The space before the parenthesis is required, but text before it is not, so this gives
        // name "b" with an empty issuer.
        QTest::newRow("only a parenthesised part") << " (b)"
                                                   << "b"
                                                   << "";
        // Without a ')' as the very last character, nothing is split.
        QTest::newRow("unclosed parenthesis") << "A (b"
                                              << "A (b"
                                              << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // A line break anywhere in the text stops the split. The rows that follow show the same
        // for a line break inside the parentheses, a trailing one, a carriage return and U+2028.
        QTest::newRow("line break: kept whole") << "First\nSecond (x)"
                                                << "First\nSecond (x)"
                                                << "";
        QTest::newRow("line break inside the parentheses") << "A (b\nc)"
                                                           << "A (b\nc)"
                                                           << "";
        QTest::newRow("trailing line break: not split") << "A (b)\n"
                                                        << "A (b)\n"
                                                        << "";
        QTest::newRow("carriage return") << "A\r (b)"
                                         << "A\r (b)"
                                         << "";
        QTest::newRow("line separator")
            << QStringLiteral("A\u2028 (b)") << QStringLiteral("A\u2028 (b)") << "";
        // A tab is ordinary text, so it stays inside the issuer.
        QTest::newRow("tab is not a line break") << "A\tB (c)"
                                                 << "c"
                                                 << "A\tB";
    }

    void splitsTheStoredName() {
        QFETCH(QString, stored);
        QFETCH(QString, name);
        QFETCH(QString, issuer);

        const AccountName::Parts parts = AccountName::split(stored);
        QCOMPARE(parts.name, name);
        QCOMPARE(parts.issuer, issuer);
    }

    // compose trims both parts and writes "issuer (name)"; an issuer that is empty after trimming
    // gives just the trimmed name.
    void composesTheStoredName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<QString>("stored");

        QTest::newRow("issuer given") << "alice"
                                      << "Example"
                                      << "Example (alice)";
        QTest::newRow("no issuer") << "alice"
                                   << ""
                                   << "alice";
        QTest::newRow("issuer of spaces only") << "alice"
                                               << "   "
                                               << "alice";
        QTest::newRow("both trimmed") << "  alice \t"
                                      << " Example "
                                      << "Example (alice)";
        // compose leaves such a name as it is. split would read it as issuer "Work" and name
        // "old", which composes back to the same text, as the round-trip rows below require.
        QTest::newRow("name already parenthesised, no issuer") << "Work (old)"
                                                               << ""
                                                               << "Work (old)";
    }

    void composesTheStoredName() {
        QFETCH(QString, name);
        QFETCH(QString, issuer);
        QFETCH(QString, stored);

        QCOMPARE(AccountName::compose(name, issuer), stored);
    }

    // What editing and saving unchanged does to a name: it must come back as it was stored.
    void splitThenComposeKeepsTheName_data() {
        QTest::addColumn<QString>("stored");

        QTest::newRow("issuer and account") << "A (b)";
        QTest::newRow("made without an issuer but ending in parentheses") << "Work (old)";
        QTest::newRow("plain") << "GitHub";
        QTest::newRow("line break") << "First\nSecond (x)";
        QTest::newRow("nested-looking") << "A (b) (c)";
    }

    // Split then compose must give back exactly the stored text, even where split finds an issuer
    // the user never typed, as in "Work (old)".
    void splitThenComposeKeepsTheName() {
        QFETCH(QString, stored);

        const AccountName::Parts parts = AccountName::split(stored);
        QCOMPARE(AccountName::compose(parts.name, parts.issuer), stored);
    }
};

// Nothing here needs a GUI, so the test runs with only a QCoreApplication.
QTEST_GUILESS_MAIN(AccountNameTest)
#include "account_name_test.moc"
