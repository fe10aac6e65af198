/*
 * Checks the updater that regenerates each stored account's TOTP code. Its first pass is posted
 * during creation and runs on the next delivery of events; later passes come from its timer or a
 * direct _updateCodes call. A pass replaces the controller's list once, and only when some code
 * changed. AppScopeFixture supplies the clock, the stored accounts and the providers, so each test
 * sets now, creates the updater and reads the controller, list model, preferences or log. The
 * cases cover step boundaries, an unparsable secret, saving, model signals, an empty list and
 * codes that can be stale mid-step.
 */
#include "app_scope_fixture.h"
#include "domain/totp_service.h"
#include "log_capture.h"
#include "state/auth_code_list_model.h"
#include "state/auth_codes_controller.h"
#include "state/totp_updater.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The first millisecond of a 30-second step.
constexpr qint64 stepStart = 1'700'000'010'000;
// stepStart is exactly 56 666 667 steps of 30 000 ms, so stepStart + stepMs is the first
// millisecond of the next step.
constexpr qint64 stepMs = 30'000;

// The code a broken account keeps, since none can be made from its secret.
const QString staleCode = QStringLiteral("------");
const QString errorLine =
    QStringLiteral("Error updating codes: FormatException: Invalid Base32 characters");

// Two accounts share a secret, one is written as people type it (spaces, lower case).
QList<AccountSeed> validAccounts() {
    // Accounts 1 and 3 share a secret yet each must get its code, and account 2's secret must come
    // back exactly as typed.
    return {{.id = QStringLiteral("1"), .secret = QStringLiteral("JBFHX9CSUMMI2IFV")},
            {.id = QStringLiteral("2"), .secret = QStringLiteral("gezd gnbv gy3t qojq")},
            {.id = QStringLiteral("3"), .secret = QStringLiteral("JBFHX9CSUMMI2IFV")}};
}

} // namespace

class TOTPUpdaterTest : public QObject {
    Q_OBJECT

private slots:
    void firstPassRunsRightAfterCreation_data();
    void firstPassRunsRightAfterCreation();
    void passesWithinAStepChangeNothing();
    void timerRefreshesEveryAccountAtAStepChange();
    void invalidSecretIsSkippedAndTheOthersRefresh();
    void newCodesAreNotSavedButAnEditIs();
    void stepChangeIsOneRangedChangeOfTheCodes();
    void emptyListDoesNothing();
    void passComesForwardWhenCodesCanBeStale_data();
    void passComesForwardWhenCodesCanBeStale();
};

void TOTPUpdaterTest::firstPassRunsRightAfterCreation_data() {
    QTest::addColumn<qint64>("now");
    QTest::addColumn<bool>("storedCodesCurrent");
    QTest::addColumn<int>("expectedReplacements");
    QTest::addColumn<qint64>("expectedValidUntilMs");

    // The validUntil every seed carries by default, expected when no pass replaces the codes.
    const qint64 storedValidUntil =
        DateTime::parseIso8601(AccountSeed{}.validUntil).toMilliseconds();
    // One replacement for the whole pass, however many codes changed.
    QTest::newRow("stale codes, first millisecond of a step")
        << stepStart << false << 1 << stepStart + stepMs;
    // At stepStart + 29 999 the code still belongs to the step that began at stepStart, so
    // validUntil is stepStart + 30 000, as for the step's first millisecond.
    QTest::newRow("stale codes, last millisecond of a step")
        << stepStart + stepMs - 1 << false << 1 << stepStart + stepMs;
    // Only the code is compared: a right code keeps whatever validUntil it was stored with.
    QTest::newRow("current codes keep their stored validUntil")
        << stepStart + 12'345 << true << 0 << storedValidUntil;
}

void TOTPUpdaterTest::firstPassRunsRightAfterCreation() {
    QFETCH(qint64, now);
    QFETCH(bool, storedCodesCurrent);
    QFETCH(int, expectedReplacements);
    QFETCH(qint64, expectedValidUntilMs);

    AppScopeFixture fixture(now);
    QList<AccountSeed> accounts = validAccounts();
    // Seeding the right code for now leaves the first pass nothing to change.
    if (storedCodesCurrent) {
        for (AccountSeed& account : accounts)
            account.currentCode = TOTPService::generateCode(account.secret, now);
    }
    fixture.storeCodes(accounts);
    AuthCodesController& controller = fixture.scope().authCodesControllerProvider();
    QSignalSpy replacements(&controller, &AuthCodesController::stateChanged);

    // Getting the provider creates the updater; the reference itself is not used.
    [[maybe_unused]] TOTPUpdater& updater = fixture.scope().totpProvider();
    QCOMPARE(replacements.count(), 0); // not inside the creation itself
    // The first pass was posted during creation, and delivering the posted events runs it.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(replacements.count(), expectedReplacements);

    const QList<AuthCode>& codes = controller.state();
    QCOMPARE(codes.size(), accounts.size());
    for (qsizetype i = 0; i < codes.size(); ++i) {
        QCOMPARE(codes[i].id(), accounts[i].id);
        QCOMPARE(codes[i].currentCode(), TOTPService::generateCode(accounts[i].secret, now));
        QCOMPARE(codes[i].validUntil().toMilliseconds(), expectedValidUntilMs);
        // Secrets are compared as stored, so account 2 keeps its spaces and lower case.
        QVERIFY(codes[i].secret() == accounts[i].secret);
    }
    if (expectedReplacements > 0)
        QCOMPARE(codes[0].validUntil(), TOTPService::getValidUntil(now));
}

// Three more passes at 2 s, 15 s and 29.999 s into the same step must not replace the list; the
// constData comparison shows the controller still holds the very same list data, not an equal
// copy.
void TOTPUpdaterTest::passesWithinAStepChangeNothing() {
    AppScopeFixture fixture(stepStart + 1'000);
    fixture.storeCodes(validAccounts());
    AuthCodesController& controller = fixture.scope().authCodesControllerProvider();
    TOTPUpdater& updater = fixture.scope().totpProvider();
    QCoreApplication::sendPostedEvents();
    const QList<AuthCode> afterFirstPass = controller.state();
    QSignalSpy replacements(&controller, &AuthCodesController::stateChanged);

    for (const qint64 offset : {2'000, 15'000, 29'999}) {
        fixture.now = stepStart + offset;
        updater._updateCodes();
    }

    QCOMPARE(replacements.count(), 0);
    QVERIFY(controller.state().constData() == afterFirstPass.constData());
}

void TOTPUpdaterTest::timerRefreshesEveryAccountAtAStepChange() {
    AppScopeFixture fixture(stepStart + 29'000);
    const QList<AccountSeed> accounts = validAccounts();
    fixture.storeCodes(accounts);
    AuthCodesController& controller = fixture.scope().authCodesControllerProvider();
    [[maybe_unused]] TOTPUpdater& updater = fixture.scope().totpProvider();
    QCoreApplication::sendPostedEvents();
    QSignalSpy replacements(&controller, &AuthCodesController::stateChanged);

    // Nothing but the timer runs a pass from here on.
    const qint64 nextStep = stepStart + stepMs + 500;
    // 500 ms into the next step; the check gives the timer up to 3 s to run one pass that replaces
    // the list once.
    fixture.now = nextStep;
    QTRY_COMPARE_WITH_TIMEOUT(replacements.count(), 1, 3000);

    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const AuthCode& code = controller.state().at(i);
        QCOMPARE(code.currentCode(), TOTPService::generateCode(accounts[i].secret, nextStep));
        QCOMPARE(code.validUntil(), TOTPService::getValidUntil(nextStep));
    }
}

void TOTPUpdaterTest::invalidSecretIsSkippedAndTheOthersRefresh() {
    AppScopeFixture fixture(stepStart);
    // The middle secret cannot be decoded, so each pass that tries it logs one error, leaves it at
    // staleCode and still refreshes the first and third accounts.
    const QList<AccountSeed> accounts = {
        {.id = QStringLiteral("first"), .secret = QStringLiteral("JBFHX9CSUMMI2IFV")},
        {.id = QStringLiteral("broken"), .secret = QStringLiteral("NOT BASE32 1!")},
        {.id = QStringLiteral("third"), .secret = QStringLiteral("GEZDGNBVGY3TQOJQ")}};
    fixture.storeCodes(accounts);
    AuthCodesController& controller = fixture.scope().authCodesControllerProvider();
    QSignalSpy replacements(&controller, &AuthCodesController::stateChanged);
    LogCapture log;
    const auto expectCodesAt = [&](qint64 now) {
        const QList<AuthCode>& codes = controller.state();
        QCOMPARE(codes[0].currentCode(), TOTPService::generateCode(accounts[0].secret, now));
        QCOMPARE(codes[1].currentCode(), staleCode);
        QCOMPARE(codes[2].currentCode(), TOTPService::generateCode(accounts[2].secret, now));
    };

    TOTPUpdater& updater = fixture.scope().totpProvider();
    QCoreApplication::sendPostedEvents();
    // The first pass logs exactly one line for the broken account and replaces the list once.
    QCOMPARE(log.take(), QStringList{errorLine});
    QCOMPARE(replacements.count(), 1);
    expectCodesAt(stepStart);

    // Later passes in the same step neither log again nor replace anything.
    for (const qint64 offset : {1'000, 2'000}) {
        fixture.now = stepStart + offset;
        updater._updateCodes();
    }
    QCOMPARE(log.take(), QStringList{});
    QCOMPARE(replacements.count(), 1);

    // At the next step the broken secret is tried again: one more log line and one more
    // replacement.
    fixture.now = stepStart + stepMs;
    updater._updateCodes();
    QCOMPARE(log.take(), QStringList{errorLine});
    QCOMPARE(replacements.count(), 2);
    expectCodesAt(fixture.now);
}

// The stored list changes only when the user changes something: a new code at a change of step
// writes nothing, an edit in the same step is written once.
void TOTPUpdaterTest::newCodesAreNotSavedButAnEditIs() {
    AppScopeFixture fixture(stepStart + 29'000);
    fixture.storeCodes(validAccounts());
    AuthCodesController& controller = fixture.scope().authCodesControllerProvider();
    TOTPUpdater& updater = fixture.scope().totpProvider();
    QCoreApplication::sendPostedEvents();
    // The wait lets writes from setup and the first pass go by before the spies start, so only
    // later writes are counted.
    QTest::qWait(50);
    QSignalSpy writes(&fixture.preferences(), &PreferenceStore::changed);
    const QSignalSpy edits(&controller, &AuthCodesController::accountsEdited);
    // Counts changed signals for the stored codes key only, ignoring other preference writes.
    const auto listWrites = [&] {
        return std::count_if(writes.cbegin(), writes.cend(), [](const QList<QVariant>& arguments) {
            return arguments.at(0).toString() == StorageFixture::codesKey;
        });
    };

    // A step change gives account 1 a new code in memory, yet nothing is written and no
    // accountsEdited is emitted.
    fixture.now = stepStart + stepMs;
    updater._updateCodes();
    QTest::qWait(50);
    QCOMPARE(controller.state().first().currentCode(),
             TOTPService::generateCode(validAccounts().first().secret, fixture.now));
    QCOMPARE(listWrites(), 0);
    QCOMPARE(edits.count(), 0);

    // A colour edit is a user change: the list is written once, still once 50 ms later, and
    // accountsEdited fires once.
    controller.updateCodeColor(QStringLiteral("2"), 0xFF4CAF50);
    QTRY_COMPARE(listWrites(), 1);
    QTest::qWait(50);
    QCOMPARE(listWrites(), 1);
    QCOMPARE(edits.count(), 1);
}

// A step change must reach the list model as one dataChanged from row 0 to the last row carrying
// only the code and validUntil roles, not as one signal per row.
void TOTPUpdaterTest::stepChangeIsOneRangedChangeOfTheCodes() {
    AppScopeFixture fixture(stepStart + 29'000);
    const QList<AccountSeed> accounts = validAccounts();
    fixture.storeCodes(accounts);
    TOTPUpdater& updater = fixture.scope().totpProvider();
    QCoreApplication::sendPostedEvents();
    const AuthCodeListModel& model = fixture.scope().authCodesModel();
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    fixture.now = stepStart + stepMs;
    updater._updateCodes();

    QCOMPARE(changes.count(), 1);
    const QList<QVariant>& change = changes.first();
    QCOMPARE(change.at(0).toModelIndex().row(), 0);
    QCOMPARE(change.at(1).toModelIndex().row(), int(accounts.size()) - 1);
    QCOMPARE(change.at(2).value<QList<int>>(),
             (QList<int>{AuthCodeListModel::CurrentCodeRole, AuthCodeListModel::ValidUntilRole}));
}

// With no accounts, neither the first pass nor one at the next step replaces the list or logs
// anything.
void TOTPUpdaterTest::emptyListDoesNothing() {
    AppScopeFixture fixture(stepStart);
    AuthCodesController& controller = fixture.scope().authCodesControllerProvider();
    QSignalSpy replacements(&controller, &AuthCodesController::stateChanged);
    LogCapture log;

    TOTPUpdater& updater = fixture.scope().totpProvider();
    QCoreApplication::sendPostedEvents();
    fixture.now = stepStart + stepMs;
    updater._updateCodes();

    QCOMPARE(replacements.count(), 0);
    QVERIFY(controller.state().isEmpty());
    QCOMPARE(log.take(), QStringList{});
}

// Between step boundaries the tick does no pass, but a new list or a clock set back cannot wait
// for the next boundary.
void TOTPUpdaterTest::passComesForwardWhenCodesCanBeStale_data() {
    QTest::addColumn<bool>("editInsteadOfClock");
    QTest::addColumn<qint64>("nextNow");

    QTest::newRow("an account edited mid-step gets its code at the next tick")
        << true << stepStart + 12'000;
    QTest::newRow("a clock set back to the previous step") << false << stepStart - stepMs + 4'000;
}

// The test starts 10 s into a step. In the edit row, account 2 is given staleCode and the next
// tick at 12 s, still in the same step, must regenerate it. In the clock row now goes back to
// stepStart - 26 000, 4 s into the previous step, and every code must match that step.
void TOTPUpdaterTest::passComesForwardWhenCodesCanBeStale() {
    QFETCH(bool, editInsteadOfClock);
    QFETCH(qint64, nextNow);

    AppScopeFixture fixture(stepStart + 10'000);
    const QList<AccountSeed> accounts = validAccounts();
    fixture.storeCodes(accounts);
    AuthCodesController& controller = fixture.scope().authCodesControllerProvider();
    TOTPUpdater& updater = fixture.scope().totpProvider();
    QCoreApplication::sendPostedEvents();

    if (editInsteadOfClock)
        controller.updateCode(controller.state().at(1).copyWith({.currentCode = staleCode}));
    fixture.now = nextNow;
    updater._updateCodes();

    for (qsizetype i = 0; i < accounts.size(); ++i) {
        QCOMPARE(controller.state().at(i).currentCode(),
                 TOTPService::generateCode(accounts[i].secret, nextNow));
    }
}

QTEST_GUILESS_MAIN(TOTPUpdaterTest)
#include "totp_updater_test.moc"
