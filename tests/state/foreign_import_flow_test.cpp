/*
 * Tests ForeignImportFlow, which turns entries read from another app's export into accounts and
 * categories. add() commits every accepted entry to AuthCodesController in a single state change.
 * It maps each entry's group onto a category, reusing an existing label whatever its letter case
 * or surrounding blanks and creating one per new spelling. open() reads a detected export,
 * possibly encrypted, on another thread: the flow reports busy at once and ends with either
 * opened, carrying the ForeignExport, or failed, carrying a message and whether a retry makes
 * sense. init builds a fresh AppScopeFixture for each test and cleanup drops it, so no store or
 * controller state carries over between tests.
 */
#include "app_scope_fixture.h"
#include "domain/totp_service.h"
#include "foreign_fixtures.h"
#include "services/foreign_export_reader.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/foreign_import_flow.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Every entry built here shares the issuer "Issuer", so the added account is named "Issuer
// (name)", as the lookups further down expect. The type is left unset, unlike the hotp entry,
// which the flow turns away.
ForeignEntry importable(const QString& name, const QString& secret, const QString& group) {
    return ForeignEntry::fromFields(
        {.name = name, .issuer = QStringLiteral("Issuer"), .secret = secret, .group = group});
}

// Returns "(missing)" for an absent account, so a failed lookup shows up as a readable comparison
// failure rather than an out-of-range access.
QString categoryOf(const QList<AuthCode>& codes, const QString& name) {
    for (const AuthCode& code : codes) {
        if (code.name() == name)
            return code.category().label();
    }
    return QStringLiteral("(missing)");
}

} // namespace

// Opening another app's export off the interface thread, and adding what the user chose.
class ForeignImportFlowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        _fixture = std::make_unique<AppScopeFixture>();
        QVERIFY(_fixture->store.isValid());
    }

    void cleanup() { _fixture.reset(); }

    // Of the five entries only the hotp one is refused, so its "Legacy" group must create no
    // category. "b" and "c" share the category created from the first spelling seen, "Money".
    void groupsBecomeCategoriesAndAllArriveInOneChange() {
        _fixture->storeCustomCategories(
            QStringLiteral(R"([{"id":"w","label":"work","icon":"59574"}])"));
        AuthCodesController& codes = _fixture->scope().authCodesControllerProvider();
        CategoriesController& categories = _fixture->scope().categoriesControllerProvider();
        // The flow borrows the scope's controllers and clock; it outlives none of them here
        // because all live until the test returns.
        ForeignImportFlow flow(codes, categories, _fixture->scope().clock());
        QSignalSpy changes(&codes, &AuthCodesController::stateChanged);

        const int added = flow.add({
            importable(QStringLiteral("a"), QStringLiteral("GEZDGNBVGY3TQOJQ"),
                       QStringLiteral("Work")),
            importable(QStringLiteral("b"), QStringLiteral("MFRGGZDFMZTWQ2LK"),
                       QStringLiteral("Money")),
            importable(QStringLiteral("c"), QStringLiteral("JBSWY3DPEHPK3PXP"),
                       QStringLiteral(" money ")),
            importable(QStringLiteral("d"), QStringLiteral("ONSWG4TFOQ"), QString()),
            ForeignEntry::fromFields({.type = QStringLiteral("hotp"),
                                      .name = QStringLiteral("counter"),
                                      .secret = QStringLiteral("ONSWG4TFOQ"),
                                      .group = QStringLiteral("Legacy")}),
        });

        // Four of five added; the single stateChanged proves the batch was not applied account by
        // account.
        QCOMPARE(added, 4);
        QCOMPARE(changes.count(), 1);
        // The existing category matched whatever its letter case; one new one for both spellings;
        // none for the group of an account that was not added.
        QStringList labels;
        for (const CategoryData& category : categories.state())
            labels.append(category.label());
        QCOMPARE(labels, (QStringList{QStringLiteral("work"), QStringLiteral("Money")}));
        const QList<AuthCode>& state = codes.state();
        QCOMPARE(categoryOf(state, QStringLiteral("Issuer (a)")), QStringLiteral("work"));
        QCOMPARE(categoryOf(state, QStringLiteral("Issuer (b)")), QStringLiteral("Money"));
        QCOMPARE(categoryOf(state, QStringLiteral("Issuer (c)")), QStringLiteral("Money"));
        // Index 3 is "d": accounts are appended in input order with the hotp entry dropped. Its
        // empty group leaves it in the default category.
        QVERIFY(state.at(3).category().isDefault());
        // Saving is asynchronous: wait for a file write, then poll until the store holds all four
        // accounts.
        QVERIFY(_fixture->store.waitForFileWrites(1));
        QTRY_COMPARE(_fixture->store.storedCodes().size(), 4);
    }

    void opensEncryptedFilesOffTheInterfaceThread_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("failure");
        // "retry" tells whether the failure invites another password attempt; each failing row
        // expects it to be true.
        QTest::addColumn<bool>("retry");

        QTest::newRow("right password")
            << "aegis-encrypted" << ForeignFixtures::password << 5 << QString() << false;
        QTest::newRow("wrong password")
            << "2fas-encrypted"
            << "nope" << 0 << "Invalid password or corrupted file" << true;
        QTest::newRow("no password") << "andotp-encrypted" << QString() << 0
                                     << "This andOTP file is encrypted: enter its password" << true;
        QTest::newRow("flipped byte") << "andotp-tampered" << ForeignFixtures::password << 0
                                      << "Invalid password or corrupted file" << true;
    }

    void opensEncryptedFilesOffTheInterfaceThread() {
        QFETCH(QString, file);
        QFETCH(QString, password);
        QFETCH(int, entries);
        QFETCH(QString, failure);
        QFETCH(bool, retry);
        // Placed after the fetches so a missing fixture folder skips the row instead of failing
        // it.
        SKIP_WITHOUT_FOREIGN_FIXTURES();
        AuthCodesController& codes = _fixture->scope().authCodesControllerProvider();
        ForeignImportFlow flow(codes, _fixture->scope().categoriesControllerProvider(),
                               _fixture->scope().clock());
        QSignalSpy opened(&flow, &ForeignImportFlow::opened);
        QSignalSpy failed(&flow, &ForeignImportFlow::failed);

        // detect chooses the export format from the bytes alone; the password is only used if that
        // format is encrypted.
        flow.open(ForeignExportReader::detect(ForeignFixtures::bytes(file)), password);

        // The reading runs elsewhere: the caller is free and sees the busy state at once.
        QVERIFY(flow.isBusy());
        // QTRY_VERIFY spins the event loop, which lets the worker's result come back and the
        // signals be delivered.
        QTRY_VERIFY(!flow.isBusy());
        QCOMPARE(opened.count(), failure.isEmpty() ? 1 : 0);
        QCOMPARE(failed.count(), failure.isEmpty() ? 0 : 1);
        if (failure.isEmpty()) {
            // The opened signal carries the export as a QVariant; the number of entries is the
            // only thing checked.
            QCOMPARE(opened.first().first().value<ForeignExport>().entries.size(), entries);
        } else {
            QCOMPARE(failed.first().at(0).toString(), failure);
            QCOMPARE(failed.first().at(1).toBool(), retry);
        }
        // Opening only reads: accounts are added only by a later add() call.
        QVERIFY(codes.state().isEmpty());
    }

private:
    std::unique_ptr<AppScopeFixture> _fixture;
};

QTEST_GUILESS_MAIN(ForeignImportFlowTest)
#include "foreign_import_flow_test.moc"
