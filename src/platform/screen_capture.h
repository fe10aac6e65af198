#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

class QDBusPendingCallWatcher;

// Takes a picture of every screen, for finding QR codes shown on them. On X11, Windows and macOS
// Qt grabs the screens itself; a Wayland compositor lets only the desktop portal's screenshot
// service do that, which answers later and may first ask the user.
class ScreenCapture : public QObject {
    Q_OBJECT
public:
    enum class Source {
        // Qt's own grab of each screen.
        screens,
        // org.freedesktop.portal.Screenshot, without asking the user to pick an area.
        portal,
        // Neither works on this platform.
        none,
    };

    static constexpr int defaultPortalTimeoutMs = 30000;

    // The source that works on the running platform; the portal is reached on the session bus.
    explicit ScreenCapture(QObject* parent = nullptr);
    ScreenCapture(Source source, QDBusConnection bus, QObject* parent = nullptr);
    // Withdraws a portal request still open.
    ~ScreenCapture() override;

    // By Qt's platform plugin name ("xcb", "wayland", "windows", …).
    [[nodiscard]] static Source sourceFor(const QString& platformName);
    [[nodiscard]] Source source() const { return _source; }

    // Starts a capture after delayMs: time for the caller to hide its own windows and for the
    // screens to be drawn again without them. Ends in exactly one captured() or failed(), never
    // before this returns. False, and nothing changes, while a capture is under way.
    bool capture(int delayMs = 0);
    [[nodiscard]] bool isCapturing() const { return _capturing; }

    // How long the portal may take, a question it may first put to the user included.
    void setPortalTimeout(int milliseconds) { _portalTimeoutMs = milliseconds; }

signals:
    // One picture per screen in device pixels; through the portal, one of the whole desktop.
    void captured(const QList<QImage>& images);
    // Why there is no picture, for the user.
    void failed(const QString& message);

private slots:
    void _onPortalResponse(uint response, const QVariantMap& results);

private: // NOLINT(readability-redundant-access-specifiers): it reads "private slots" as "private"
    void _start();
    void _grabScreens();
    void _askPortal();
    void _onPortalReply(QDBusPendingCallWatcher& call);
    void _onPortalTimeout();
    void _listenForResponse(const QString& requestPath);
    void _stopListening();
    void _succeed(const QList<QImage>& images);
    void _fail(const QString& message);

    Source _source;
    QDBusConnection _bus;
    QTimer _delay;
    QTimer _portalDeadline;
    int _portalTimeoutMs = defaultPortalTimeoutMs;
    // The portal request whose response is awaited; empty when none is.
    QString _requestPath;
    // Tells a late reply to an abandoned portal request from the current one's.
    quint64 _attempt = 0;
    bool _capturing = false;
};
