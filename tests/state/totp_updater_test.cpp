#include "app_scope_fixture.h"
#include "domain/totp_service.h"
#include "log_capture.h"
#include "state/auth_codes_controller.h"
#include "state/totp_updater.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The first millisecond of a 30-second step.
constexpr qint64 stepStart = 1'700'000'010'000;
constexpr qint64 stepMs = 30'000;

const QString staleCode = QStringLiteral("------");
const QString errorLine =
    QStringLiteral("Error updating codes: FormatException: Invalid Base32 characters");

// Two accounts share a secret, one is written as people type it (spaces, lower case).
QList<AccountSeed> validAccounts() {
    return {{.id = QStringLiteral("1"), .secret = QStringLiteral("JBSWY3DPEHPK3PXP")},
            {.id = QStringLiteral("2"), .secret = QStringLiteral("gezd gnbv gy3t qojq")},
            {.id = QStringLiteral("3"), .secret = QStringLiteral("JBSWY3DPEHPK3PXP")}};
}

} // namespace

class TOTPUpdaterTest : public QObject {
    Q_OBJECT

private slots:
    void firstPassRunsRightAfterCreation_data();
    void firstPassRunsRightAfterCreation();
    void passesWithinAStepChangeNothing();
    void timerRefreshesEveryAccountAtAStepChange();
    void invalidSecretStopsEachPassAtItsAccount();
    void emptyListDoesNothing();
};

void TOTPUpdaterTest::firstPassRunsRightAfterCreation_data() {
    QTest::addColumn<qint64>("now");
    QTest::addColumn<bool>("storedCodesCurrent");
    QTest::addColumn<int>("expectedReplacements");
    QTest::addColumn<qint64>("expectedValidUntilMs");

    const qint64 storedValidUntil =
        DateTime::parseIso8601(AccountSeed{}.validUntil).toMilliseconds();
    QTest::newRow("stale codes, first millisecond of a step")
        << stepStart << false << 3 << stepStart + stepMs;
    QTest::newRow("stale codes, last millisecond of a step")
        << stepStart + stepMs - 1 << false << 3 << stepStart + stepMs;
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
    if (storedCodesCurrent) {
        for (AccountSeed& account : accounts)
            account.currentCode = TOTPService::generateCode(account.secret, now);
    }
    fixture.storeCodes(accounts);
    AuthCodesController& controller = fixture.scope().authCodesControllerProvider();
    QSignalSpy replacements(&controller, &AuthCodesController::stateChanged);

    [[maybe_unused]] TOTPUpdater& updater = fixture.scope().totpProvider();
    QCOMPARE(replacements.count(), 0); // not inside the creation itself
    QCoreApplication::sendPostedEvents();
    QCOMPARE(replacements.count(), expectedReplacements);

    const QList<AuthCode>& codes = controller.state();
    QCOMPARE(codes.size(), accounts.size());
    for (qsizetype i = 0; i < codes.size(); ++i) {
        QCOMPARE(codes[i].id(), accounts[i].id);
        QCOMPARE(codes[i].currentCode(), TOTPService::generateCode(accounts[i].secret, now));
        QCOMPARE(codes[i].validUntil().toMilliseconds(), expectedValidUntilMs);
        QVERIFY(codes[i].secret() == accounts[i].secret);
    }
    if (expectedReplacements > 0)
        QCOMPARE(codes[0].validUntil(), TOTPService::getValidUntil(now));
}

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
    fixture.now = nextStep;
    QTRY_COMPARE_WITH_TIMEOUT(replacements.count(), int(accounts.size()), 3000);

    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const AuthCode& code = controller.state().at(i);
        QCOMPARE(code.currentCode(), TOTPService::generateCode(accounts[i].secret, nextStep));
        QCOMPARE(code.validUntil(), TOTPService::getValidUntil(nextStep));
    }
}

void TOTPUpdaterTest::invalidSecretStopsEachPassAtItsAccount() {
    AppScopeFixture fixture(stepStart);
    const QList<AccountSeed> accounts = {
        {.id = QStringLiteral("first"), .secret = QStringLiteral("JBSWY3DPEHPK3PXP")},
        {.id = QStringLiteral("broken"), .secret = QStringLiteral("NOT BASE32 1!")},
        {.id = QStringLiteral("third"), .secret = QStringLiteral("GEZDGNBVGY3TQOJQ")}};
    fixture.storeCodes(accounts);
    AuthCodesController& controller = fixture.scope().authCodesControllerProvider();
    QSignalSpy replacements(&controller, &AuthCodesController::stateChanged);
    LogCapture log;

    TOTPUpdater& updater = fixture.scope().totpProvider();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(log.take(), QStringList{errorLine});
    QCOMPARE(replacements.count(), 1);

    // A pass in the same step finds the first account current and still stops at the second.
    fixture.now = stepStart + 1'000;
    updater._updateCodes();
    QCOMPARE(log.take(), QStringList{errorLine});
    QCOMPARE(replacements.count(), 1);

    fixture.now = stepStart + stepMs;
    updater._updateCodes();
    QCOMPARE(log.take(), QStringList{errorLine});
    QCOMPARE(replacements.count(), 2);

    const QList<AuthCode>& codes = controller.state();
    QCOMPARE(codes[0].currentCode(), TOTPService::generateCode(accounts[0].secret, fixture.now));
    QCOMPARE(codes[1].currentCode(), staleCode);
    QCOMPARE(codes[2].currentCode(), staleCode);
}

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

QTEST_GUILESS_MAIN(TOTPUpdaterTest)
#include "totp_updater_test.moc"
