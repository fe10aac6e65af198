/*
 * Takes a picture of the screens after a delay and reports it with captured() or failed(). Where
 * Qt can grab screens it grabs each one; on Wayland it calls the desktop portal's Screenshot
 * method and reads back the file the portal names. Only one capture runs at a time: capture starts
 * a timer, _start picks the route, and every way out goes through _succeed or _fail. Those stop
 * the deadline, drop the Response subscription and clear the busy flag before emitting. An attempt
 * counter tells answers from an earlier capture apart.
 */
#include "platform/screen_capture.h"

#include "platform/desktop_portal.h"

#include "services/image_file.h"
#include "services/image_file_error.h"
#include "services/log_categories.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QUrl>

#include <algorithm>

namespace {
using DesktopPortal::requestInterface;
using DesktopPortal::responseCancelled;
using DesktopPortal::responseSuccess;
const QString& portalService = DesktopPortal::service;
const QString& portalPath = DesktopPortal::path;
const QString screenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");

// Errors that mean nothing on the bus offers the screenshot call.
bool meansNoPortal(QDBusError::ErrorType type) {
    switch (type) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
        return true;
    default:
        return false;
    }
}
} // namespace

// Chooses the route from the running platform plugin and uses the session bus.
ScreenCapture::ScreenCapture(QObject* parent)
    : ScreenCapture(sourceFor(QGuiApplication::platformName()), QDBusConnection::sessionBus(),
                    parent) {}

ScreenCapture::ScreenCapture(Source source, QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , _source(source)
    , _bus(std::move(bus)) {
    _delay.setSingleShot(true);
    // Never early: the caller counts on the time to take its windows away.
    _delay.setTimerType(Qt::PreciseTimer);
    connect(&_delay, &QTimer::timeout, this, &ScreenCapture::_start);
    _portalDeadline.setSingleShot(true);
    connect(&_portalDeadline, &QTimer::timeout, this, &ScreenCapture::_onPortalTimeout);
}

ScreenCapture::~ScreenCapture() {
    // A request still open is withdrawn without waiting, and its subscription is dropped before
    // the object goes.
    if (!_requestPath.isEmpty()) {
        _bus.call(QDBusMessage::createMethodCall(portalService, _requestPath, requestInterface,
                                                 QStringLiteral("Close")),
                  QDBus::NoBlock);
        _stopListening();
    }
}

ScreenCapture::Source ScreenCapture::sourceFor(const QString& platformName) {
    // xcb, windows and cocoa grab the screens through Qt, and any name starting with wayland uses
    // the portal. Any other platform gets none, so each of its captures fails.
    if (platformName == u"xcb" || platformName == u"windows" || platformName == u"cocoa")
        return Source::screens;
    if (platformName.startsWith(u"wayland"))
        return Source::portal;
    return Source::none;
}

bool ScreenCapture::capture(int delayMs) {
    // A second call while one is running is refused rather than queued.
    if (_capturing)
        return false;
    _capturing = true;
    // The new attempt number makes a late reply from an earlier capture fail the check in
    // _askPortal's callback.
    ++_attempt;
    // Even without a delay the result comes from the event loop, after this returns.
    _delay.start(std::max(delayMs, 0));
    return true;
}

void ScreenCapture::_start() {
    switch (_source) {
    case Source::screens:
        _grabScreens();
        return;
    case Source::portal:
        _askPortal();
        return;
    case Source::none:
        _fail(QStringLiteral("Screen capture is not available on this display system (“%1”).")
                  .arg(QGuiApplication::platformName()));
        return;
    }
}

void ScreenCapture::_grabScreens() {
    // Without a QGuiApplication there are no screens to grab.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        _fail(QStringLiteral("Screen capture needs a graphical session."));
        return;
    }
    QList<QImage> images;
    for (QScreen* screen : QGuiApplication::screens()) {
        // Window id 0 grabs the whole screen. Screens that give nothing are skipped, and the
        // capture fails only when all of them do.
        const QPixmap grab = screen->grabWindow(0);
        if (!grab.isNull())
            images.append(grab.toImage());
    }
    if (images.isEmpty()) {
        _fail(QStringLiteral("The screens could not be captured."));
        return;
    }
    _succeed(images);
}

void ScreenCapture::_askPortal() {
    if (!_bus.isConnected()) {
        _fail(QStringLiteral("Screen capture needs the desktop portal, and there is no session "
                             "bus to reach it."));
        return;
    }
    // A random token makes the request path differ from an earlier capture's, so a stale Response
    // does not land on this one.
    const QString token = QStringLiteral("tamsel%1").arg(QRandomGenerator::global()->generate());
    _listenForResponse(DesktopPortal::requestPath(_bus, token));

    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, screenshotInterface, QStringLiteral("Screenshot"));
    // No parent window: the request asks nothing of the user but, at most, a permission.
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("interactive"), false}};
    // The bus call and the deadline use the same timeout. Whichever comes first ends the capture,
    // and the other finds _capturing cleared.
    auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call, _portalTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, attempt = _attempt](QDBusPendingCallWatcher* done) {
                // A reply for an earlier attempt, or one arriving after the capture has already
                // ended, is dropped.
                if (attempt == _attempt && _capturing)
                    _onPortalReply(*done);
                done->deleteLater();
            });
    _portalDeadline.start(_portalTimeoutMs);
}

void ScreenCapture::_onPortalReply(QDBusPendingCallWatcher& call) {
    const QDBusPendingReply<QDBusObjectPath> reply = call;
    if (reply.isError()) {
        const QDBusError error = reply.error();
        // A missing portal gets its own message, separate from a refusal. A bus timeout is handled
        // like the deadline, which withdraws the request.
        if (meansNoPortal(error.type())) {
            _fail(QStringLiteral("Screen capture needs the desktop portal's screenshot service, "
                                 "and none answers here."));
        } else if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout) {
            _onPortalTimeout();
        } else {
            _fail(QStringLiteral("The desktop portal refused to take a screenshot: %1")
                      .arg(error.message()));
        }
        return;
    }
    // Portals older than the handle token choose their own request path.
    const QString path = reply.value().path();
    // When the returned path differs, the subscription moves to it. When the token was honoured
    // the two are the same and nothing changes.
    if (path != _requestPath) {
        _stopListening();
        _listenForResponse(path);
    }
}

void ScreenCapture::_onPortalResponse(uint response, const QVariantMap& results) {
    if (!_capturing)
        return;
    // Cancelling is told apart from the other failures, whose message points to permissions.
    if (response == responseCancelled) {
        _fail(QStringLiteral("The screenshot was cancelled."));
        return;
    }
    if (response != responseSuccess) {
        _fail(QStringLiteral("The desktop portal did not take a screenshot. It may need to be "
                             "allowed to in the system's privacy settings."));
        return;
    }
    // Only a local file URI can be read; the image is loaded before the file is deleted.
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile()) {
        _fail(QStringLiteral("The desktop portal's screenshot is not a local file."));
        return;
    }
    const QString path = uri.toLocalFile();
    QImage image;
    QString problem;
    try {
        image = ImageFile::load(path);
    } catch (const ImageFileError& error) {
        // A load that throws leaves the image null and keeps the reason for the message below.
        problem = error.message();
    }
    // The file was made only for this capture and may show secrets, so it does not stay.
    if (QFileInfo(path).isFile())
        QFile::remove(path);
    if (image.isNull()) {
        _fail(QStringLiteral("The desktop portal's screenshot could not be read. %1").arg(problem));
        return;
    }
    _succeed({image});
}

void ScreenCapture::_onPortalTimeout() {
    if (!_capturing)
        return;
    // Withdraw the request so that the portal stops asking the user.
    _bus.call(QDBusMessage::createMethodCall(portalService, _requestPath, requestInterface,
                                             QStringLiteral("Close")),
              QDBus::NoBlock);
    // Rounded up to whole seconds: 1500 ms reads as 2 seconds, and exactly 1000 ms as 1 second.
    const int seconds = (_portalTimeoutMs + 999) / 1000;
    _fail(QStringLiteral("The desktop portal did not deliver a screenshot within %1.")
              .arg(seconds == 1 ? QStringLiteral("1 second")
                                : QStringLiteral("%1 seconds").arg(seconds)));
}

void ScreenCapture::_listenForResponse(const QString& requestPath) {
    // Only one path is listened to at a time; _stopListening must run before listening on another.
    _requestPath = requestPath;
    _bus.connect(portalService, _requestPath, requestInterface, QStringLiteral("Response"), this,
                 SLOT(_onPortalResponse(uint, QVariantMap)));
}

void ScreenCapture::_stopListening() {
    // Does nothing when no path is listened to, so every exit may call it.
    if (_requestPath.isEmpty())
        return;
    _bus.disconnect(portalService, _requestPath, requestInterface, QStringLiteral("Response"), this,
                    SLOT(_onPortalResponse(uint, QVariantMap)));
    _requestPath.clear();
}

void ScreenCapture::_succeed(const QList<QImage>& images) {
    _portalDeadline.stop();
    _stopListening();
    // The busy flag is cleared before the signal, so a slot may start the next capture at once.
    _capturing = false;
    emit captured(images);
}

void ScreenCapture::_fail(const QString& message) {
    _portalDeadline.stop();
    _stopListening();
    _capturing = false;
    // Failures are only logged at debug level; the message itself goes out with failed().
    qCDebug(lcCapture).noquote() << "Screen capture failed:" << message;
    emit failed(message);
}
