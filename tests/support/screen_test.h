#pragma once

#include "virtual_display.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>
#include <QString>
#include <QTest>

// For tests that put windows on a screen and capture it.

// A plain window showing a picture at its own size.
class PictureWindow : public QRasterWindow {
public:
    explicit PictureWindow(QImage picture)
        : _picture(std::move(picture)) {
        setFlag(Qt::FramelessWindowHint);
        resize(_picture.size());
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, _picture); }

private:
    QImage _picture;
};

// Runs the test class, made with why there is no display (empty when there is one). The
// application object needs its platform before it exists: X11 on a display of the test's own
// where one can be started, off screen otherwise.
template <typename Test>
int runOnVirtualDisplay(int argc, char** argv) {
    // Without a bus of the caller's, none is started on the test's display either.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const VirtualDisplay display;
    if (display.started()) {
        qputenv("DISPLAY", display.name().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    Test test(display.started() ? QString()
                                : QStringLiteral("no X display: %1").arg(display.error()));
    return QTest::qExec(&test, argc, argv);
}
