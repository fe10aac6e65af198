#include "app_scope_fixture.h"
#include "platform/code_clipboard.h"
#include "state/idle_lock.h"
#include "state/tray_menu_model.h"
#include "ui/app_lock.h"
#include "ui/application.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSValue>
#include <QSignalSpy>
#include <QTest>

// What the application object ties together: a lock from any source hides the accounts in the
// tray menu and takes the copied code off the clipboard.
class DesktopWiringTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    // How the application comes to be locked: the idle lock or the desktop (both through
    // lockNow), or the lock screen engaging on its own (the lifecycle lock refreshes AppLock).
    void aLockHidesTheAccountsAndClearsTheClipboard_data() {
        QTest::addColumn<bool>("throughIdleLock");
        QTest::addColumn<QString>("copiedElsewhere");
        QTest::addColumn<QString>("expectedClipboard");

        QTest::newRow("idle or desktop lock") << true << ""
                                              << "";
        QTest::newRow("lock screen engaged") << false << ""
                                             << "";
        QTest::newRow("what the user copied since stays") << true << "mine"
                                                          << "mine";
    }

    void aLockHidesTheAccountsAndClearsTheClipboard() {
        QFETCH(bool, throughIdleLock);
        QFETCH(QString, copiedElsewhere);
        QFETCH(QString, expectedClipboard);
        AppScopeFixture fixture;
        fixture.storeCodes({{.id = QStringLiteral("a"), .name = QStringLiteral("mail")}});
        const QFuture<bool> stored = fixture.biometric().setPin(QStringLiteral("2468"));
        QVERIFY(QTest::qWaitFor([&] { return stored.isFinished(); }));
        Application application(fixture.scope());
        application.appLock()->refresh();
        QCOMPARE(application.trayMenu().rowCount(), 2);
        QVERIFY(application.codeClipboard().copy(QStringLiteral("492039")));
        if (!copiedElsewhere.isEmpty())
            QGuiApplication::clipboard()->setText(copiedElsewhere);

        if (throughIdleLock) {
            application.idleLock().lockNow();
        } else {
            fixture.biometric().lock();
            application.appLock()->refresh();
        }

        QVERIFY(application.appLock()->locked());
        QCOMPARE(application.trayMenu().rowCount(), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);

        // The PIN is checked on a worker thread; nobody waits for the answer here.
        application.appLock()->unlock(QStringLiteral("2468"), QJSValue());
        QTRY_VERIFY(!application.appLock()->locked());
        QCOMPARE(application.trayMenu().rowCount(), 2);
    }

    // Without a PIN there is no lock, so nothing is hidden or cleared before its time.
    void withoutAPinNothingLocks() {
        AppScopeFixture fixture;
        fixture.storeCodes({{.id = QStringLiteral("a")}});
        Application application(fixture.scope());
        QVERIFY(application.codeClipboard().copy(QStringLiteral("492039")));

        application.idleLock().lockNow();

        QVERIFY(!application.appLock()->locked());
        QCOMPARE(application.trayMenu().rowCount(), 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("492039"));
    }
};

QTEST_MAIN(DesktopWiringTest)
#include "desktop_wiring_test.moc"
