#include "domain/app_error.h"
#include "platform/q_window_platform.h"

#include <QTest>
#include <QWindow>

#include <memory>

class QWindowPlatformTest : public QObject {
    Q_OBJECT

private slots:
    // The stored size is the one read back; a frame read and placed again leaves the window
    // where it was. Both hold whether the window was placed before or after it was shown.
    void aPlacedFrameReadsBackUnchanged_data() {
        QTest::addColumn<bool>("placeBeforeShowing");

        QTest::newRow("placed before showing") << true;
        QTest::newRow("placed while shown") << false;
    }

    void aPlacedFrameReadsBackUnchanged() {
        QFETCH(bool, placeBeforeShowing);
        QWindow window;
        window.setGeometry(100, 100, 400, 600);
        QWindowPlatform platform(&window);
        if (placeBeforeShowing)
            platform.placeWindow(QRectF(0, 0, 800, 900));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!placeBeforeShowing)
            platform.placeWindow(QRectF(0, 0, 800, 900));

        QTRY_COMPARE(platform.readFrame(), QRectF(0, 0, 800, 900));
        QCOMPARE(window.size(), QSize(800, 900));

        platform.placeWindow(platform.readFrame());
        QTRY_COMPARE(platform.readFrame(), QRectF(0, 0, 800, 900));
    }

    void setsTheMinimumSize() {
        QWindow window;
        QWindowPlatform platform(&window);

        platform.setMinimumSize(QSizeF(300, 500));

        QCOMPARE(window.minimumSize(), QSize(300, 500));
    }

    void aClosedWindowFailsWithAnError() {
        auto window = std::make_unique<QWindow>();
        QWindowPlatform platform(window.get());
        window.reset();

        QVERIFY_THROWS_EXCEPTION(AppError, (void)platform.readFrame());
        QVERIFY_THROWS_EXCEPTION(AppError, platform.placeWindow(QRectF(0, 0, 500, 1000)));
    }
};

QTEST_MAIN(QWindowPlatformTest)
#include "q_window_platform_test.moc"
