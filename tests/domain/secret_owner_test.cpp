/*
 * Checks SecretOwner::find, which looks through an account list for an account whose secret
 * matches a given one after case, spaces and padding are normalised, optionally skipping one
 * account id. Both test accounts share the same secret, so each row shows which account is
 * returned first, how the skipped id changes that, and that near misses, empty or blank input find
 * nothing.
 */
#include "domain/secret_owner.h"
#include "test_accounts.h"

#include <QTest>

// Every test account has the secret TestAccounts::secret (JBSWY3DPEHPK3PXP).
class SecretOwnerTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheAccountWithTheSameSecret_data() {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("exceptId");
        QTest::addColumn<QString>("owner");

        QTest::newRow("same text") << "JBSWY3DPEHPK3PXP"
                                   << ""
                                   << "first";
        // Lower case, spaces between groups and trailing "=" padding all still match.
        QTest::newRow("lower case") << "jbswy3dpehpk3pxp"
                                    << ""
                                    << "first";
        QTest::newRow("typed in groups") << "JBSW Y3DP EHPK 3PXP"
                                         << ""
                                         << "first";
        QTest::newRow("padded") << "JBSWY3DPEHPK3PXP===="
                                << ""
                                << "first";
        // Skipping the first account returns the next one with the same secret.
        QTest::newRow("the edited account skipped") << "JBSWY3DPEHPK3PXP"
                                                    << "first"
                                                    << "second";
        QTest::newRow("another secret") << "JBRIO2YCCSWL2VKA"
                                        << ""
                                        << "";
        // Only a full match counts; a leading part of the secret is not enough.
        QTest::newRow("a prefix of the secret") << "JBSWY3DP"
                                                << ""
                                                << "";
        // Empty or blank input matches no account, even though no secret is there to differ.
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("only spaces") << "   "
                                     << ""
                                     << "";
    }

    void findsTheAccountWithTheSameSecret() {
        QFETCH(QString, secret);
        QFETCH(QString, exceptId);
        QFETCH(QString, owner);
        // Both accounts share one secret, so the expected owner shows that the earlier one in list
        // order wins.
        const QList<AuthCode> codes = TestAccounts::accounts({"first", "second"});
        const std::optional<AuthCode> found = SecretOwner::find(codes, secret, exceptId);
        QCOMPARE(found ? found->id() : QString(), owner);
    }

    // The call without an id to skip also works, and an empty list yields no result.
    void findsNothingInAnEmptyList() { QVERIFY(!SecretOwner::find({}, TestAccounts::secret)); }
};

QTEST_GUILESS_MAIN(SecretOwnerTest)

#include "secret_owner_test.moc"
