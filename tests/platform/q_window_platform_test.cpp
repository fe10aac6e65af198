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
        // Within the test platform's 800 by 800 screen.
        const QRectF placed(0, 0, 600, 700);
        if (placeBeforeShowing)
            platform.placeWindow(placed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!placeBeforeShowing)
            platform.placeWindow(placed);

        QTRY_COMPARE(platform.readFrame(), placed);
        QCOMPARE(window.size(), placed.size().toSize());

        platform.placeWindow(platform.readFrame());
        QTRY_COMPARE(platform.readFrame(), placed);
    }

    // Before the window is shown its frame is unknown, so a size fitted to the screen then
    // leaves it out; once framed, the window shrinks until the frame fits.
    void aWindowPlacedBeforeShowingIsFittedOnceFramed() {
        QWindow window;
        QWindowPlatform platform(&window);
        platform.placeWindow(QRectF(0, 0, 700, 1000));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QSize available = platform.availableSize().toSize();
        QVERIFY(!available.isEmpty());
        QTRY_COMPARE(window.size(), QSize(700, available.height()));
    }

    void setsTheMinimumSize() {
        QWindow window;
        QWindowPlatform platform(&window);

        platform.setMinimumSize(QSizeF(300, 500));

        QCOMPARE(window.minimumSize(), QSize(300, 500));
    }

    // A change of either side is told; once the caller stops listening nothing is.
    void tellsOfEachResizeUntilStopped() {
        QWindow window;
        window.resize(400, 600);
        QWindowPlatform platform(&window);
        int resizes = 0;
        platform.onResized([&resizes] { ++resizes; });

        window.resize(450, 600);
        window.resize(450, 650);
        QCOMPARE(resizes, 2);

        platform.onResized({});
        window.resize(500, 700);
        QCOMPARE(resizes, 2);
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
