#include "app_scope_fixture.h"
#include "qrencode_tool.h"
#include "screen_test.h"
#include "services/qr_code_reader.h"
#include "ui/account_intake.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString shownLink = QStringLiteral("otpauth://totp/Shown:alice?secret=JBSWY3DPEHPK3PXP");
const QString ownLink = QStringLiteral("otpauth://totp/Own:bob?secret=KRSXG5CTMVRXEZLU");

} // namespace

// "Scan Screen" on an X server of the test's own: the program's window leaves the screens while
// they are captured, so only what else is shown is read, and comes back afterwards.
class ScreenScanTest : public QObject {
    Q_OBJECT

public:
    explicit ScreenScanTest(QString noDisplayReason)
        : _noDisplayReason(std::move(noDisplayReason)) {}

private slots:
    void readsWhatIsShownWithoutItsOwnWindow() {
        if (!_noDisplayReason.isEmpty())
            QSKIP(qPrintable(_noDisplayReason));
        SKIP_WITHOUT_QRENCODE();
        PictureWindow shown(qrencodeImage(shownLink, 6));
        shown.setPosition(600, 100);
        PictureWindow own(qrencodeImage(ownLink, 6));
        own.setPosition(100, 100);
        shown.show();
        own.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QVERIFY(QTest::qWaitForWindowExposed(&own));
        // Both reach the screen a little after they are exposed.
        QTRY_VERIFY_WITH_TIMEOUT(
            QrCodeReader::decode(QGuiApplication::primaryScreen()->grabWindow(0).toImage())
                    .size() == 2,
            5000);

        AppScopeFixture fixture;
        AccountIntake intake(fixture.scope());
        QSignalSpy found(&intake, &AccountIntake::accountFound);
        QSignalSpy failed(&intake, &AccountIntake::failed);
        QSignalSpy choice(&intake, &AccountIntake::choiceRequested);
        intake.scanScreen(&own);
        QVERIFY(intake.isBusy());
        QVERIFY(!own.isVisible());

        QTRY_COMPARE_WITH_TIMEOUT(found.size() + failed.size() + choice.size(), 1, 10000);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().first().toMap().value("name").toString(), QStringLiteral("alice"));
        QVERIFY(own.isVisible());
        QVERIFY(!intake.isBusy());
    }

private:
    QString _noDisplayReason;
};

int main(int argc, char** argv) {
    return runOnVirtualDisplay<ScreenScanTest>(argc, argv);
}

#include "screen_scan_test.moc"
