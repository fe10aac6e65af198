/*
 * Checks MigrationReview, a list model over the accounts of an export. Each test builds a fresh
 * fixture holding one existing account, then a review over that fixture's controller and clock,
 * watched by a QAbstractItemModelTester. Parts go in through addParts, or another app's entries
 * through setEntries. Tests read rows through the roles, toggle them with setChecked, and add the
 * checked ones with addChosen, either into the controller or through an adder set beforehand.
 * Multi-part exports are checked for how parts of one batch add up, how a new batch replaces them,
 * and how missing parts are named.
 */
#include "app_scope_fixture.h"
#include "domain/otp_link_error.h"
#include "state/auth_codes_controller.h"
#include "test_accounts.h"
#include "ui/migration_review.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Kind = MigrationEntry::Kind;

// The existing account's secret is TestAccounts::secret; these are others.
const QString freshSecret = QStringLiteral("GEZDGNBVGY3TQOJQ");
// Shared by several entries on purpose: later rows with this secret show how repeats within one
// export are judged.
const QString otherSecret = QStringLiteral("MFRGGZDFMZTWQ2LK");

MigrationEntry entry(const QString& name, const QString& secret, Kind kind = Kind::totp,
                     const QString& problem = {}, OtpParameters parameters = {}) {
    // Every entry gets the issuer "Issuer", which the data rows and the added account names
    // expect.
    return {OtpAccount{name, QStringLiteral("Issuer"), secret, parameters}, kind, problem};
}

MigrationPayload part(const QList<MigrationEntry>& entries, int index = 0, int size = 1,
                      int batchId = 7) {
    // With the defaults, a part is index 0 of a one-part export in batch 7, so a single call gives
    // a complete export.
    return {entries, 1, size, index, batchId};
}

// One export with an account of every kind the review tells apart.
MigrationPayload mixedExport() {
    // The order fixes the row numbers that the data rows below refer to, from 0 (fresh) to 5 (long
    // again).
    return part({entry(QStringLiteral("fresh"), freshSecret),
                 entry(QStringLiteral("counter"), otherSecret, Kind::hotp,
                       QStringLiteral("Counter-based (HOTP) accounts are not supported")),
                 entry(QStringLiteral("known"), QStringLiteral("jbsw y3dp ehpk 3pxp")),
                 entry(QStringLiteral("md5"), otherSecret, Kind::totp,
                       QStringLiteral("Accounts using MD5 are not supported")),
                 entry(QStringLiteral("long"), otherSecret, Kind::totp, {},
                       OtpParameters{OtpAlgorithm::sha512, 8, 60}),
                 entry(QStringLiteral("long again"), otherSecret)});
}

} // namespace

// What the review of an export offers and adds.
class MigrationReviewTest : public QObject {
    Q_OBJECT

private slots:
    // The existing account uses TestAccounts::secret. It is added before the review is built, so
    // entries with that secret are found as already added.
    void init() {
        _fixture = std::make_unique<AppScopeFixture>();
        _codes().addCode(TestAccounts::account(QStringLiteral("existing")));
        _review = std::make_unique<MigrationReview>(_codes(), _fixture->scope().clock());
        _tester = std::make_unique<QAbstractItemModelTester>(
            _review.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // Torn down in reverse: the tester watches the review, and the review was given the fixture's
    // controller and clock.
    void cleanup() {
        _tester.reset();
        _review.reset();
        _fixture.reset();
    }

    void eachAccountIsOfferedByWhatItIs_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("note");

        QTest::newRow("new account") << 0 << "fresh" << true << true << "";
        // The note is not the export's own problem text, so the review words counter-based entries
        // itself.
        QTest::newRow("counter-based")
            << 1 << "counter" << false << false << "HOTP accounts are not supported";
        QTest::newRow("secret already in the list, written otherwise")
            << 2 << "known" << false << true << "Already added";
        QTest::newRow("refused by the export reader")
            << 3 << "md5" << false << false << "Accounts using MD5 are not supported";
        // Its secret is also on rows 1 and 3, yet it is not marked as already added: refused rows
        // do not count as earlier copies.
        QTest::newRow("own parameters") << 4 << "long" << true << true << "";
        QTest::newRow("same secret twice in the export")
            << 5 << "long again" << false << true << "Already added";
    }

    void eachAccountIsOfferedByWhatItIs() {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(bool, checked);
        QFETCH(bool, available);
        QFETCH(QString, note);
        _review->addParts({mixedExport()});
        QCOMPARE(_review->rowCount(), 6);
        const QModelIndex index = _review->index(row);
        QCOMPARE(index.data(MigrationReview::NameRole).toString(), name);
        QCOMPARE(index.data(MigrationReview::IssuerRole).toString(), QStringLiteral("Issuer"));
        QCOMPARE(index.data(MigrationReview::CheckedRole).toBool(), checked);
        QCOMPARE(index.data(MigrationReview::AvailableRole).toBool(), available);
        QCOMPARE(index.data(MigrationReview::NoteRole).toString(), note);
        // Only rows 0 and 4 start checked.
        QCOMPARE(_review->chosenCount(), 2);
    }

    void onlyAvailableAccountsCanBeChecked_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("chosen");

        // Each row toggles the current state: row 2 is available but unchecked, so checking it
        // raises the count from 2 to 3.
        QTest::newRow("uncheck a new account") << 0 << false << 1;
        QTest::newRow("check one already added") << 2 << true << 3;
        // Unavailable rows stay unchecked whatever is asked.
        QTest::newRow("check a counter-based one") << 1 << false << 2;
        QTest::newRow("check a refused one") << 3 << false << 2;
        // index(9) is invalid, so its data reads as false, and setChecked is expected to ignore
        // the row.
        QTest::newRow("row out of range") << 9 << false << 2;
    }

    void onlyAvailableAccountsCanBeChecked() {
        QFETCH(int, row);
        QFETCH(bool, checked);
        QFETCH(int, chosen);
        _review->addParts({mixedExport()});
        QSignalSpy counted(_review.get(), &MigrationReview::chosenCountChanged);
        // Asks for the opposite of the row's current state.
        _review->setChecked(row, !_review->index(row).data(MigrationReview::CheckedRole).toBool());
        QCOMPARE(_review->index(row).data(MigrationReview::CheckedRole).toBool(), checked);
        QCOMPARE(_review->chosenCount(), chosen);
        // The count signal fires once when the count moves, and not at all when it stays at 2.
        QCOMPARE(counted.size(), chosen == 2 ? 0 : 1);
    }

    // After the toggles, rows 2 and 4 are checked, so two accounts join the existing one.
    void theCheckedAccountsAreAddedInOneChange() {
        _review->addParts({mixedExport()});
        _review->setChecked(2, true);
        _review->setChecked(0, false);
        QSignalSpy changed(&_codes(), &AuthCodesController::stateChanged);

        QCOMPARE(_review->addChosen(), 2);

        // Both additions arrive in a single state change, not one change per account.
        QCOMPARE(changed.size(), 1);
        const QList<AuthCode>& codes = _codes().state();
        QCOMPARE(codes.size(), 3);
        // Added names join the issuer and the account name.
        QCOMPARE(codes.at(1).name(), QStringLiteral("Issuer (known)"));
        QCOMPARE(codes.at(2).name(), QStringLiteral("Issuer (long)"));
        QVERIFY(codes.at(2).secret() == otherSecret);
        QCOMPARE(codes.at(2).parameters(), (OtpParameters{OtpAlgorithm::sha512, 8, 60}));
        // The eight digits come from the entry's own parameters, not from defaults.
        QCOMPARE(codes.at(2).currentCode().size(), 8);
        QVERIFY(codes.at(1).id() != codes.at(2).id());
        // Once added, the review empties.
        QCOMPARE(_review->rowCount(), 0);
        // Storage catches up after the state change, so it is polled.
        QTRY_COMPARE(_fixture->store.accounts().loadCodes().size(), 3);
    }

    void nothingCheckedAddsNothing() {
        // The only entry repeats the existing secret, so nothing is checked.
        _review->addParts({part({entry(QStringLiteral("known"), TestAccounts::secret)})});
        QSignalSpy changed(&_codes(), &AuthCodesController::stateChanged);
        QCOMPARE(_review->addChosen(), 0);
        // With nothing to add, the controller sees no change at all.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(_codes().state().size(), 1);
    }

    void partsOfOneExportAddUp() {
        _review->addParts({part({entry(QStringLiteral("a"), freshSecret)}, 0, 3)});
        // Parts are numbered from 1 in the text, while the index given to part starts at 0.
        QCOMPARE(_review->missingParts(),
                 QStringLiteral("Parts 2 and 3 of 3 are missing: scan them too"));
        // Read again, and the last part: the first counts once.
        _review->addParts({part({entry(QStringLiteral("a"), freshSecret)}, 0, 3),
                           part({entry(QStringLiteral("c"), otherSecret)}, 2, 3)});
        // The repeated first part adds no second row "a".
        QCOMPARE(_review->rowCount(), 2);
        QCOMPARE(_review->missingParts(), QStringLiteral("Part 2 of 3 is missing: scan it too"));
        // The middle part arrives last.
        _review->addParts({part({entry(QStringLiteral("b"), QStringLiteral("MZXW6YTBOI"))}, 1, 3)});
        QCOMPARE(_review->missingParts(), QString());
        QStringList names;
        for (int row = 0; row < _review->rowCount(); ++row)
            names.append(_review->index(row).data(MigrationReview::NameRole).toString());
        // Rows follow the part order, not the order the parts were read in.
        QCOMPARE(names, (QStringList{"a", "b", "c"}));
    }

    void anotherExportStartsAfresh() {
        // Batch 1 of two parts, then batch 2 of one part: the later batch replaces the earlier
        // rows, and the missing part of batch 1 is forgotten.
        _review->addParts({part({entry(QStringLiteral("a"), freshSecret)}, 0, 2, 1)});
        _review->addParts({part({entry(QStringLiteral("z"), otherSecret)}, 0, 1, 2)});
        QCOMPARE(_review->rowCount(), 1);
        QCOMPARE(_review->index(0).data(MigrationReview::NameRole).toString(), QStringLiteral("z"));
        QCOMPARE(_review->missingParts(), QString());
    }

    void partsOfDifferentExportsTogetherAreRefused() {
        _review->addParts({part({entry(QStringLiteral("a"), freshSecret)})});
        // Two batch ids in one call are expected to throw OtpLinkError.
        QVERIFY_THROWS_EXCEPTION(OtpLinkError,
                                 _review->addParts({part({}, 0, 2, 1), part({}, 1, 2, 2)}));
        // The earlier row survives the refused call.
        QCOMPARE(_review->rowCount(), 1);
    }

    void missingPartsAreNamed_data() {
        // Indexes start at 0; the text names parts from 1, so {0, 2, 4} of 5 reads as parts 1, 3
        // and 5.
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");

        QTest::newRow("none") << QList<int>{} << 3 << "";
        QTest::newRow("one") << QList<int>{1} << 3 << "Part 2 of 3 is missing: scan it too";
        QTest::newRow("two") << QList<int>{1, 2} << 3
                             << "Parts 2 and 3 of 3 are missing: scan them too";
        QTest::newRow("three") << QList<int>{0, 2, 4} << 5
                               << "Parts 1, 3 and 5 of 5 are missing: scan them too";
    }

    void missingPartsAreNamed() {
        QFETCH(QList<int>, missing);
        QFETCH(int, size);
        QFETCH(QString, text);
        QCOMPARE(MigrationReview::missingPartsText(missing, size), text);
    }

    // Another app's export: refused entries keep their reason and stay unchecked, the kind and
    // group are shown, the adder gets only the checked ones, and the same file again adds
    // nothing.
    void entriesOfAnotherAppsExport() {
        // In order: a plain entry in a group, a Steam entry, one with no secret, and one whose
        // secret the existing account already has.
        const QList<ForeignEntry> entries{
            ForeignEntry::fromFields({.name = QStringLiteral("new"),
                                      .secret = freshSecret,
                                      .group = QStringLiteral("Work")}),
            ForeignEntry::fromFields({.type = QStringLiteral("steam"),
                                      .name = QStringLiteral("game"),
                                      .secret = otherSecret}),
            ForeignEntry::fromFields({.name = QStringLiteral("nothing")}),
            ForeignEntry::fromFields(
                {.name = QStringLiteral("known"), .secret = TestAccounts::secret}),
        };
        QList<ForeignEntry> handed;
        // Takes the place of adding to the controller: it records what it is handed and reports
        // that many as added.
        _review->setAdder([&](const QList<ForeignEntry>& chosen) {
            handed = chosen;
            return static_cast<int>(chosen.size());
        });

        _review->setEntries(entries);

        QCOMPARE(_review->rowCount(), 4);
        const auto value = [&](int row, MigrationReview::Role role) {
            return _review->data(_review->index(row), role);
        };
        // The entry given no type shows as TOTP.
        QCOMPARE(value(0, MigrationReview::KindRole).toString(), QStringLiteral("TOTP"));
        QCOMPARE(value(0, MigrationReview::GroupRole).toString(), QStringLiteral("Work"));
        QCOMPARE(value(0, MigrationReview::CheckedRole).toBool(), true);
        QCOMPARE(value(1, MigrationReview::KindRole).toString(), QStringLiteral("Steam"));
        QCOMPARE(value(1, MigrationReview::NoteRole).toString(),
                 QStringLiteral("Steam accounts are not supported"));
        QCOMPARE(value(2, MigrationReview::NoteRole).toString(),
                 QStringLiteral("The account has no secret"));
        QCOMPARE(value(3, MigrationReview::NoteRole).toString(), QStringLiteral("Already added"));
        for (int row = 1; row < 4; ++row)
            QCOMPARE(value(row, MigrationReview::CheckedRole).toBool(), false);
        // Each reason appears once with its count, in row order.
        QCOMPARE(_review->skippedReasons(),
                 (QStringList{QStringLiteral("Steam accounts are not supported (1)"),
                              QStringLiteral("The account has no secret (1)"),
                              QStringLiteral("Already added (1)")}));

        // addChosen returns the adder's count, and only the checked row reaches the adder.
        QCOMPARE(_review->addChosen(), 1);
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.first().account.name, QStringLiteral("new"));
        QCOMPARE(_review->rowCount(), 0);

        // As if the first import had been stored: the same file offers nothing new.
        _codes().addCode(
            TestAccounts::account(QStringLiteral("imported")).copyWith({.secret = freshSecret}));
        // The same entries again: row 0's secret now belongs to a stored account, so no row is
        // chosen.
        _review->setEntries(entries);
        QCOMPARE(_review->chosenCount(), 0);
        QCOMPARE(_review->data(_review->index(0), MigrationReview::NoteRole).toString(),
                 QStringLiteral("Already added"));
    }

private:
    // The controller lives in the fixture's scope, so it is only valid between init and cleanup.
    AuthCodesController& _codes() { return _fixture->scope().authCodesControllerProvider(); }

    std::unique_ptr<AppScopeFixture> _fixture;
    std::unique_ptr<MigrationReview> _review;
    std::unique_ptr<QAbstractItemModelTester> _tester;
};

QTEST_MAIN(MigrationReviewTest)

#include "migration_review_test.moc"
