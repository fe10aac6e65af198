/*
 * Tests the screen capture service on each route it can take: picking a source from the Qt
 * platform name, grabbing the screens of a virtual display, failing at once when no source is
 * allowed, and asking a desktop portal over D-Bus. For the portal route a fake Screenshot portal
 * is put on the session bus under the portal's name, on a connection of its own. Each portal test
 * sets how the fake will answer before the capture starts. It then checks the captured or failed
 * signal, the options the capture sent, and that the screenshot file is gone afterwards. Pictures
 * are judged by decoding the QR codes drawn into them, not by their pixels.
 */
#include "platform/screen_capture.h"
#include "screen_test.h"
#include "services/qr_code_reader.h"
#include "services/qr_code_writer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

using Source = ScreenCapture::Source;

// Two distinct links, so the portal test can check that both codes in the desktop picture were
// read, and each window test can tell which code a capture shows.
const QString firstLink = QStringLiteral("otpauth://totp/Shown:alice?secret=JBFHX9CSUMMI2IFV");
const QString secondLink = QStringLiteral("otpauth://totp/Shown:bob?secret=KRSXG5CTMVRXEZLU");

// The fake registers under the real portal's bus name and object path, so the capture under test
// addresses it exactly as it would the real service.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// What the fake portal does with a screenshot request.
enum class Answer { picture, cancelled, refused, nothing, missingFile, notAPicture, remoteFile };

// A request object of the fake portal: records being withdrawn.
class FakeRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    // Set only when a caller invokes Close over the bus. givesUpOnASilentPortal expects it set
    // after the timeout, and asksThePortal expects it still clear after any answer.
    bool closed = false;

public slots:
    void Close() { closed = true; }
};

// The screenshot part of a desktop portal, answering through a request object as the real one
// does: the call returns the request's path, the picture follows in its Response signal.
class FakeScreenshotPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    // Read both when the request arrives and again when respond runs, so tests set it before
    // calling capture.
    Answer answer = Answer::picture;
    // Portals older than the handle token chose the request path themselves.
    bool ignoresToken = false;
    // The file the picture answer names.
    QString picturePath;

    // These record what the last Screenshot call received, for the test to check after the capture
    // ends. requestPath is also where the request object was registered, and PortalOnBus
    // unregisters it from there.
    QString parentWindow;
    QVariantMap options;
    QString requestPath;
    // One request object serves the single call each test makes, and it is registered at that
    // call's path.
    FakeRequest request;

public slots:
    // Builds the request path the way the portal does: the caller's unique bus name without its
    // first character and with dots turned into underscores, then the token. For a sender ":1.42"
    // and the token "abc", the path ends in /request/1_42/abc, which a caller that knows its own
    // token can work out before calling.
    QDBusObjectPath Screenshot(const QString& parent, const QVariantMap& requestOptions) {
        parentWindow = parent;
        options = requestOptions;
        QString sender = message().service();
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        // With ignoresToken the path ends in a fixed token of the fake's own, so the capture can
        // only find the request by taking the path from the reply.
        const QString token = ignoresToken ? QStringLiteral("portal7")
                                           : requestOptions.value("handle_token").toString();
        requestPath = QStringLiteral("%1/request/%2/%3").arg(portalPath, sender, token);
        // connection() is only valid while a D-Bus call is being handled, so it is copied here for
        // respond, which runs later from a timer.
        _bus = connection();
        // ExportAllSlots is what makes the request's Close callable over the bus.
        _bus.registerObject(requestPath, &request, QDBusConnection::ExportAllSlots);
        // A caller learns a path of the portal's choosing only from the reply, and listens on
        // it after that; an answer right away would be lost, as it would with such a portal.
        if (answer != Answer::nothing)
            QTimer::singleShot(ignoresToken ? 300 : 0, this, &FakeScreenshotPortal::respond);
        return QDBusObjectPath(requestPath);
    }

private:
    // Sends the Response signal with the portal's codes: 0 for success, 1 for cancelled by the
    // user, 2 for any other ending. The missing-file, not-a-picture and remote answers still
    // report success, so it is the capture's own reading of the file that fails. The nothing case
    // only completes the switch, because Screenshot never schedules respond for it.
    void respond() {
        uint response = 0;
        QString uri;
        switch (answer) {
        case Answer::picture:
        case Answer::missingFile:
        case Answer::notAPicture:
            // missingFile and notAPicture name the same local path as a real picture would. The
            // test removes or overwrites that file beforehand.
            uri = QUrl::fromLocalFile(picturePath).toString();
            break;
        case Answer::remoteFile:
            uri = QStringLiteral("https://example.com/screenshot.png");
            break;
        case Answer::cancelled:
            response = 1;
            break;
        case Answer::refused:
        case Answer::nothing:
            response = 2;
            break;
        }
        // The signal comes from the request's path on the Request interface, which is where a
        // caller listens for the answer.
        QDBusMessage signal = QDBusMessage::createSignal(
            requestPath, QStringLiteral("org.freedesktop.portal.Request"),
            QStringLiteral("Response"));
        // Without a URI, as for a cancel or a refusal, the results map is empty, so the caller
        // finds no uri key at all.
        signal << response
               << (uri.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("uri"), uri}});
        _bus.send(signal);
    }

    // The connection the request came on, kept for the answer that follows.
    QDBusConnection _bus{QString()};
};

// Puts the fake portal on the session bus under the real portal's name, on a connection of its
// own so that the capture reaches it through the bus.
class PortalOnBus {
public:
    // A second, named connection to the session bus means the capture's calls on the default
    // connection really cross the bus. registered is false if either the object or the name fails
    // to register, as when a real portal already owns the name, and tests then skip.
    PortalOnBus()
        : _bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, _connectionName)) {
        registered = _bus.registerObject(portalPath, &portal, QDBusConnection::ExportAllSlots) &&
                     _bus.registerService(portalService);
    }
    // Undoes the registrations, including the request object if a call was made. It then drops the
    // named connection so the next test's PortalOnBus can reuse the same name.
    ~PortalOnBus() {
        _bus.unregisterService(portalService);
        _bus.unregisterObject(portalPath);
        if (!portal.requestPath.isEmpty())
            _bus.unregisterObject(portal.requestPath);
        QDBusConnection::disconnectFromBus(_connectionName);
    }
    PortalOnBus(const PortalOnBus&) = delete;
    PortalOnBus& operator=(const PortalOnBus&) = delete;

    FakeScreenshotPortal portal;
    bool registered = false;

private:
    // _connectionName is declared before _bus, so it is built first and is ready when the
    // constructor's initializer list passes it to connectToBus.
    const QString _connectionName = QStringLiteral("fake-screenshot-portal");
    QDBusConnection _bus;
};

// True only when Qt's default session connection is actually up, not merely when an address is
// set.
bool hasSessionBus() {
    return QDBusConnection::sessionBus().isConnected();
}

// Two codes side by side on white, as a desktop might show them.
QImage desktopWithCodes() {
    QImage desktop(900, 500, QImage::Format_RGB32);
    desktop.fill(QColor(0x30, 0x40, 0x50));
    QPainter painter(&desktop);
    // A white card on a dark border, with 300 pixel codes at x 80 and x 500 at different heights.
    // The second code ends at x 800 and y 400, inside the card's edge at x 860 and y 460.
    painter.fillRect(40, 40, 820, 420, Qt::white);
    painter.drawImage(80, 80, QrCodeWriter::image(firstLink, 300));
    painter.drawImage(500, 100, QrCodeWriter::image(secondLink, 300));
    return desktop;
}

} // namespace

// Lets Answer be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Answer)

class ScreenCaptureTest : public QObject {
    Q_OBJECT
public:
    // An empty reason means a display is available. Otherwise the tests that need a window pass
    // the reason to QSKIP.
    explicit ScreenCaptureTest(QString noDisplayReason)
        : _noDisplayReason(std::move(noDisplayReason)) {}

private slots:
    // The temporary folder holds the portal's screenshot file; asksThePortal cannot write or check
    // that file without it.
    void initTestCase() { QVERIFY(_folder.isValid()); }

    // Only the platform plugin name decides. The X11, Windows and macOS plugins read the screens
    // directly, both Wayland plugins go through the portal, and plugins without a desktop get no
    // source.
    void choosesTheSourceThePlatformAllows_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<Source>("source");

        QTest::newRow("X11") << QStringLiteral("xcb") << Source::screens;
        QTest::newRow("Windows") << QStringLiteral("windows") << Source::screens;
        QTest::newRow("macOS") << QStringLiteral("cocoa") << Source::screens;
        QTest::newRow("Wayland") << QStringLiteral("wayland") << Source::portal;
        QTest::newRow("Wayland over EGL") << QStringLiteral("wayland-egl") << Source::portal;
        QTest::newRow("off screen") << QStringLiteral("offscreen") << Source::none;
        QTest::newRow("frame buffer") << QStringLiteral("linuxfb") << Source::none;
    }

    void choosesTheSourceThePlatformAllows() {
        QFETCH(QString, platform);
        QFETCH(Source, source);

        QCOMPARE(ScreenCapture::sourceFor(platform), source);
    }

    void saysWhenNothingCanCapture() {
        ScreenCapture capture(Source::none, QDBusConnection(QString()));
        QSignalSpy failed(&capture, &ScreenCapture::failed);
        QSignalSpy captured(&capture, &ScreenCapture::captured);

        // capture() accepts the request, and the failure arrives later from the event loop. The
        // spy is therefore still empty right after the call, and a listener connected after
        // calling still hears it.
        QVERIFY(capture.capture());
        QVERIFY(failed.isEmpty());
        QVERIFY(failed.wait());
        QCOMPARE(failed.first().first().toString(),
                 QStringLiteral("Screen capture is not available on this display system (“%1”).")
                     .arg(QGuiApplication::platformName()));
        QVERIFY(captured.isEmpty());
        // Once it has failed, the capture is no longer busy.
        QVERIFY(!capture.isCapturing());
    }

    // A code shown in a window on the X server is found in the capture of its screen.
    void capturesTheScreensOnX11() {
        if (!_noDisplayReason.isEmpty())
            QSKIP(qPrintable(_noDisplayReason));
        // A ScreenCapture built with defaults chooses its source from the running platform, and
        // here that choice must be the screens.
        QCOMPARE(ScreenCapture().source(), Source::screens);
        PictureWindow window(QrCodeWriter::image(firstLink, 240));
        window.setPosition(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ScreenCapture capture;

        const QList<QImage> images = captureUntilItShows(capture, firstLink);

        // There is one picture per screen, and the first one has the primary screen's size in
        // device pixels. For example, a 1920 by 1080 screen at ratio 2 gives 3840 by 2160.
        QCOMPARE(images.size(), QGuiApplication::screens().size());
        const QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(images.first().size(), screen->geometry().size() * screen->devicePixelRatio());
        QCOMPARE(QrCodeReader::decode(images.first()), QStringList{firstLink});
    }

    // The delay lets the caller take its own window away before the picture is taken.
    void waitsBeforeCapturing() {
        if (!_noDisplayReason.isEmpty())
            QSKIP(qPrintable(_noDisplayReason));
        PictureWindow window(QrCodeWriter::image(secondLink, 240));
        window.setPosition(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ScreenCapture capture;
        // This first capture waits until the code is really on screen, so a later empty decode is
        // due to the hidden window and not to a window that never showed.
        QVERIFY(!captureUntilItShows(capture, secondLink).isEmpty());
        QSignalSpy captured(&capture, &ScreenCapture::captured);
        QElapsedTimer clock;
        clock.start();

        // capture(300) returns at once. The window is hidden inside the delay, and the capture
        // stays busy until the 300 ms have passed.
        QVERIFY(capture.capture(300));
        window.hide();
        QVERIFY(capture.isCapturing());

        QVERIFY(captured.wait());
        // At least 300 ms passed and the code is missing from the picture, so the delay ran before
        // the grab rather than after it.
        QVERIFY(clock.elapsed() >= 300);
        const auto images = captured.first().first().value<QList<QImage>>();
        QCOMPARE(QrCodeReader::decode(images.first()), QStringList());
    }

    // A second capture while one is running is refused with false and emits nothing, so the two
    // calls produce only one failure.
    void takesOneCaptureAtATime() {
        ScreenCapture capture(Source::none, QDBusConnection(QString()));
        QSignalSpy failed(&capture, &ScreenCapture::failed);

        QVERIFY(capture.capture(50));
        QVERIFY(!capture.capture());
        QVERIFY(failed.wait());
        QCOMPARE(failed.size(), 1);
        // Done: the next one may start, and the refused one left nothing behind.
        QVERIFY(capture.capture());
        QVERIFY(failed.wait());
        QCOMPARE(failed.size(), 2);
    }

    // An empty message marks a success row. Both the picture and the refusal are also run with a
    // request path of the portal's choosing.
    void asksThePortal_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("ignoresToken");
        QTest::addColumn<QString>("message");

        QTest::newRow("picture") << Answer::picture << false << QString();
        QTest::newRow("picture, request path of the portal's choosing")
            << Answer::picture << true << QString();
        QTest::newRow("cancelled")
            << Answer::cancelled << false << QStringLiteral("The screenshot was cancelled.");
        QTest::newRow("refused")
            << Answer::refused << false
            << QStringLiteral("The desktop portal did not take a screenshot. It may need to be "
                              "allowed to in the system's privacy settings.");
        QTest::newRow("refused, request path of the portal's choosing")
            << Answer::refused << true
            << QStringLiteral("The desktop portal did not take a screenshot. It may need to be "
                              "allowed to in the system's privacy settings.");
        QTest::newRow("file gone")
            << Answer::missingFile << false
            << QStringLiteral("The desktop portal's screenshot could not be read. The file "
                              "“screenshot.png” does not exist.");
        QTest::newRow("file not a picture")
            << Answer::notAPicture << false
            << QStringLiteral("The desktop portal's screenshot could not be read. The file "
                              "“screenshot.png” is not a picture that can be read here. Readable "
                              "pictures include PNG, JPEG, GIF, BMP, and WebP.");
        QTest::newRow("not a local file")
            << Answer::remoteFile << false
            << QStringLiteral("The desktop portal's screenshot is not a local file.");
    }

    void asksThePortal() {
        if (!hasSessionBus())
            QSKIP("needs a session bus (run under dbus-run-session)");
        QFETCH(Answer, answer);
        QFETCH(bool, ignoresToken);
        QFETCH(QString, message);
        // The expected messages are in US English, so the default locale is fixed before the
        // capture builds its messages.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        PortalOnBus bus;
        if (!bus.registered)
            QSKIP("the session bus already has a desktop portal");
        const QString picturePath = _folder.filePath(QStringLiteral("screenshot.png"));
        // Removed first, so a file left by an earlier row cannot stand in for a missing one. Only
        // the picture and not-a-picture rows write the file again.
        QFile::remove(picturePath);
        if (answer == Answer::picture)
            QVERIFY(desktopWithCodes().save(picturePath));
        if (answer == Answer::notAPicture) {
            QFile text(picturePath);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a picture");
        }
        bus.portal.answer = answer;
        bus.portal.ignoresToken = ignoresToken;
        bus.portal.picturePath = picturePath;
        // The source is set to the portal and the connection to the session bus, so the capture
        // reaches the fake whatever platform the test runs on.
        ScreenCapture capture(Source::portal, QDBusConnection::sessionBus());
        QSignalSpy captured(&capture, &ScreenCapture::captured);
        QSignalSpy failed(&capture, &ScreenCapture::failed);

        QVERIFY(capture.capture());

        // Exactly one outcome must arrive, whichever kind it is.
        QTRY_COMPARE(captured.size() + failed.size(), 1);
        // The capture asks with an empty parent window, turns off the portal's interactive dialog,
        // and sends a handle token with its own prefix.
        QCOMPARE(bus.portal.parentWindow, QString());
        QCOMPARE(bus.portal.options.value("interactive"), QVariant(false));
        QVERIFY(bus.portal.options.value("handle_token").toString().startsWith("tamsel"));
        if (message.isEmpty()) {
            const auto images = captured.first().first().value<QList<QImage>>();
            QCOMPARE(images.size(), 1);
            QCOMPARE(QrCodeReader::decode(images.first()), (QStringList{firstLink, secondLink}));
        } else {
            QCOMPARE(failed.first().first().toString(), message);
        }
        // The picture may show secrets: it never outlives the capture.
        QVERIFY(!QFile::exists(picturePath));
        // The portal answered, so the request ended on its own; only an unanswered request is
        // withdrawn.
        QVERIFY(!bus.portal.request.closed);
        QVERIFY(!capture.isCapturing());
    }

    // The fake never answers. The timeout is shortened to 300 ms so the failure arrives well
    // within the spy's wait.
    void givesUpOnASilentPortal() {
        if (!hasSessionBus())
            QSKIP("needs a session bus (run under dbus-run-session)");
        PortalOnBus bus;
        if (!bus.registered)
            QSKIP("the session bus already has a desktop portal");
        bus.portal.answer = Answer::nothing;
        ScreenCapture capture(Source::portal, QDBusConnection::sessionBus());
        capture.setPortalTimeout(300);
        QSignalSpy failed(&capture, &ScreenCapture::failed);

        QVERIFY(capture.capture());

        QVERIFY(failed.wait());
        QCOMPARE(
            failed.first().first().toString(),
            QStringLiteral("The desktop portal did not deliver a screenshot within 1 second."));
        // The request is withdrawn, so the portal stops asking the user.
        QTRY_VERIFY(bus.portal.request.closed);
    }

    // Two failures told apart: no bus at all, and a bus on which nothing answers at the portal's
    // name.
    void saysWhenThereIsNoPortal_data() {
        QTest::addColumn<bool>("sessionBus");
        QTest::addColumn<QString>("message");

        QTest::newRow("no bus") << false
                                << QStringLiteral("Screen capture needs the desktop portal, and "
                                                  "there is no session bus to reach it.");
        QTest::newRow("bus without a portal")
            << true
            << QStringLiteral("Screen capture needs the desktop portal's screenshot service, and "
                              "none answers here.");
    }

    void saysWhenThereIsNoPortal() {
        QFETCH(bool, sessionBus);
        QFETCH(QString, message);
        if (sessionBus) {
            if (!hasSessionBus())
                QSKIP("needs a session bus (run under dbus-run-session)");
            // Skips when a portal is running or can be started on demand by the bus, since either
            // one would answer.
            const auto* daemon = QDBusConnection::sessionBus().interface();
            if (daemon->isServiceRegistered(portalService) ||
                daemon->activatableServiceNames().value().contains(portalService)) {
                QSKIP("the session bus has a desktop portal");
            }
        }
        // A QDBusConnection with an empty name is not connected, and here it stands for a system
        // without a session bus.
        ScreenCapture capture(Source::portal, sessionBus ? QDBusConnection::sessionBus()
                                                         : QDBusConnection(QString()));
        QSignalSpy failed(&capture, &ScreenCapture::failed);

        QVERIFY(capture.capture());

        QVERIFY(failed.wait());
        QCOMPARE(failed.first().first().toString(), message);
    }

private:
    // A window reaches the screen a little after it is exposed: captures until the code in it
    // shows, and gives that capture; none when it never does.
    static QList<QImage> captureUntilItShows(ScreenCapture& capture, const QString& link) {
        // Up to 50 tries, the first at once and the rest after 50 ms each. The loop stops early on
        // a refused capture or on one that never arrives.
        QSignalSpy captured(&capture, &ScreenCapture::captured);
        for (int attempt = 0; attempt < 50; ++attempt) {
            // Cleared each time, so first() is always this try's picture.
            captured.clear();
            if (!capture.capture(attempt == 0 ? 0 : 50) || !captured.wait())
                return {};
            const auto images = captured.first().first().value<QList<QImage>>();
            if (QrCodeReader::decode(images.first()).contains(link))
                return images;
        }
        return {};
    }

    // Empty when a display is available; otherwise it is the reason the display tests skip.
    QString _noDisplayReason;
    QTemporaryDir _folder;
};

// The test object is built and run through runOnVirtualDisplay, which receives the command line
// unchanged.
int main(int argc, char** argv) {
    return runOnVirtualDisplay<ScreenCaptureTest>(argc, argv);
}

#include "screen_capture_test.moc"
