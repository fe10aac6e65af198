/*
 * Checks how AppScope hands out the biometric service and its enabled-flag notifier. Both entries
 * throw UnimplementedError until installBiometricService is called; after that they return the
 * installed service and one shared notifier. The setEnabled rows seed the stored flag in
 * StorageFixture preferences before the service is built. Once the returned future finishes, they
 * check the store, the notifier state and whether stateChanged fired.
 */
#include "domain/unimplemented_error.h"
#include "services/biometric_service.h"
#include "state/app_scope.h"
#include "state/biometric_notifier.h"
#include "storage_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {
// Built from the service's own key constant, so the test reads and writes the same preference
// entry that BiometricService uses.
const QString enabledKey = QString::fromLatin1(BiometricService::biometricEnabledKey);
} // namespace

class BiometricNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void entriesFailBeforeStartUpInstallsTheService_data() {
        // Each row is an accessor to call on a fresh scope that has nothing installed; both
        // accessors must fail with the same message.
        QTest::addColumn<std::function<void(AppScope&)>>("read");
        QTest::newRow("service") << std::function<void(AppScope&)>(
            [](AppScope& scope) { (void)scope.biometricServiceProvider(); });
        QTest::newRow("biometric flag") << std::function<void(AppScope&)>(
            [](AppScope& scope) { (void)scope.biometricEnabledProvider(); });
    }

    void entriesFailBeforeStartUpInstallsTheService() {
        QFETCH(std::function<void(AppScope&)>, read);
        AppScope scope;
        try {
            read(scope);
            // Reached only if the accessor returned instead of throwing.
            QFAIL("the entry handed out a service nobody installed");
        } catch (const UnimplementedError& error) {
            QCOMPARE(error.message(), QStringLiteral("Initialize in main"));
        }
    }

    void entriesGiveTheInstalledService() {
        StorageFixture store;
        BiometricService service(store.preferences());
        AppScope scope;
        scope.installBiometricService(service);

        QCOMPARE(&scope.biometricServiceProvider(), &service);
        // Two calls give the same address, so every caller shares one notifier.
        QCOMPARE(&scope.biometricEnabledProvider(), &scope.biometricEnabledProvider());
    }

    // The desktop has no biometric prompt: the flag starts off whatever is stored, and only
    // switching it off reaches the store.
    void setEnabled_data() {
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<bool>("request");
        QTest::addColumn<bool>("storedAfter");
        QTest::newRow("switching on is refused") << false << true << false;
        QTest::newRow("switching off is stored") << true << false << false;
    }

    void setEnabled() {
        QFETCH(bool, storedBefore);
        QFETCH(bool, request);
        QFETCH(bool, storedAfter);
        StorageFixture store;
        // Written before the service is constructed, so anything the service reads at construction
        // already sees this value.
        store.preferences().setBool(enabledKey, storedBefore);
        BiometricService service(store.preferences());
        AppScope scope;
        scope.installBiometricService(service);
        BiometricNotifier& notifier = scope.biometricEnabledProvider();
        // This holds even in the row that stored true, and it holds before any request is made.
        QVERIFY(!notifier.state());
        const QSignalSpy changes(&notifier, &BiometricNotifier::stateChanged);

        QFuture<void> done = notifier.setEnabled(request);

        // QTRY_VERIFY processes events while it polls, so work that completes the future through
        // the event loop can run.
        QTRY_VERIFY(done.isFinished());
        QCOMPARE(store.preferences().getBool(enabledKey), std::optional(storedAfter));
        QVERIFY(!notifier.state());
        // The state is false before and after in both rows, so no change signal is expected.
        QCOMPARE(changes.count(), 0);
    }
};

QTEST_GUILESS_MAIN(BiometricNotifierTest)
#include "biometric_notifier_test.moc"
