/*
 * Keeps the shared PlatformBrightness flag set to dark or light. The desktop portal's
 * "color-scheme" preference wins while it states one; otherwise the platform decides, through the
 * Windows registry or, elsewhere, the palette's lightness. The constructor first sets the flag
 * from the platform, then subscribes to the portal's SettingChanged signal and reads the value
 * asynchronously. The answer, later portal changes, palette and theme events, and on Windows the
 * ImmersiveColorSet broadcast all lead to _refresh(). settled() follows the first answer, or a
 * missing bus.
 */
#include "platform/system_color_scheme.h"

#include "state/platform_brightness.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#ifdef Q_OS_WIN
#include <QSettings>
#include <functional>
#include <qt_windows.h>
#endif

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
// The answer only replaces the value already shown, so start-up never waits for it; the
// timeout just bounds how long a hung portal is waited for.
constexpr int portalTimeoutMs = 2000;

// The portal's Read wraps the value in one variant more than its signal does.
QVariant unwrapped(QVariant value) {
    // Unwraps any number of nested variants: Read may answer v(v(1)), which becomes 1.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// "color-scheme": 1 prefers dark, 2 prefers light, 0 (or anything else) states no preference.
std::optional<bool> prefersDark(const QVariant& value) {
    const QVariant scheme = unwrapped(value);
    const int type = scheme.metaType().id();
    // Only integer types count, so a string "1" gives no preference instead of being converted by
    // toUInt().
    if (type != QMetaType::UInt && type != QMetaType::Int)
        return std::nullopt;
    switch (scheme.toUInt()) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

bool paletteIsDark() {
    // Lightness runs from 0 to 255, so a window colour of #202020 (lightness 32) reads as dark.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

#ifdef Q_OS_WIN
// Windows announces a changed app mode only by broadcasting WM_SETTINGCHANGE.
class ImmersiveColorSetFilter : public QAbstractNativeEventFilter {
public:
    explicit ImmersiveColorSetFilter(std::function<void()> onChange)
        : _onChange(std::move(onChange)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        // Only this event type carries a MSG pointer; every other native event passes through
        // unread.
        if (eventType != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        // A broadcast can have no section name (lParam 0), so that is checked before lParam is
        // read as a wide string.
        if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
            QStringView(reinterpret_cast<const wchar_t*>(msg->lParam)) == u"ImmersiveColorSet")
            _onChange();
        // Always false, so the message still reaches Qt and any other filters.
        return false;
    }

private:
    std::function<void()> _onChange;
};
#endif
} // namespace

SystemColorScheme::SystemColorScheme(PlatformBrightness& isDark, QObject* parent)
#ifdef Q_OS_WIN
    : SystemColorScheme(isDark, QDBusConnection(QString()), parent)
#else
    : SystemColorScheme(isDark, QDBusConnection::sessionBus(), parent)
#endif
{
}

SystemColorScheme::SystemColorScheme(PlatformBrightness& isDark, QDBusConnection bus,
                                     QObject* parent)
    : QObject(parent)
    , _isDark(isDark) {
    // Palette and theme changes arrive as events on the application object, so this object filters
    // its events.
    QCoreApplication::instance()->installEventFilter(this);
#ifdef Q_OS_WIN
    // Owned here and removed again in the destructor, before the unique_ptr frees it.
    _settingChangeFilter = std::make_unique<ImmersiveColorSetFilter>([this] { _refresh(); });
    QCoreApplication::instance()->installNativeEventFilter(_settingChangeFilter.get());
#endif
    // The platform's own setting stands until the portal answers.
    _refresh();
    _askPortal(std::move(bus));
}

SystemColorScheme::~SystemColorScheme() {
    // Stays null outside Windows, so nothing is removed there.
    if (_settingChangeFilter)
        QCoreApplication::instance()->removeNativeEventFilter(_settingChangeFilter.get());
}

bool SystemColorScheme::eventFilter(QObject* watched, QEvent* event) {
    // Only watches: the base class's answer is returned, so no event is swallowed.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange)
        _refresh();
    return QObject::eventFilter(watched, event);
}

void SystemColorScheme::_askPortal(QDBusConnection bus) {
    if (!bus.isConnected()) {
        // Queued so settled() comes after the constructor returns, once callers have had a chance
        // to connect to it.
        QMetaObject::invokeMethod(this, &SystemColorScheme::settled, Qt::QueuedConnection);
        return;
    }
    // Subscribing before the read means no change is missed between the read and the subscription.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                this, SLOT(_onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    read << appearanceNamespace << colorSchemeKey;
    // Parented to this, so it goes with this object if no answer comes first.
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(read, portalTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        _onPortalAnswer(*done);
        done->deleteLater();
    });
}

void SystemColorScheme::_onPortalAnswer(QDBusPendingCallWatcher& call) {
    // An error means no portal (or no such setting): the platform's own setting stays.
    const QDBusPendingReply<QDBusVariant> reply = call;
    // On error the earlier preference stays, and settled() is still emitted.
    if (!reply.isError()) {
        _portalPrefersDark = prefersDark(reply.value().variant());
        _refresh();
    }
    emit settled();
}

void SystemColorScheme::_onSettingChanged(const QString& settingNamespace, const QString& key,
                                          const QDBusVariant& value) {
    if (settingNamespace != appearanceNamespace || key != colorSchemeKey)
        return;
    // A value of 0 clears the preference, so the platform's own setting decides again.
    _portalPrefersDark = prefersDark(value.variant());
    _refresh();
}

void SystemColorScheme::_refresh() {
    // For example, a portal value of 2 gives light even when the palette is dark.
    _isDark.setDark(_portalPrefersDark ? *_portalPrefersDark : _platformIsDark());
}

bool SystemColorScheme::_platformIsDark() {
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant appsUseLightTheme = personalize.value(QStringLiteral("AppsUseLightTheme"));
    // AppsUseLightTheme 0 means dark and 1 light; without the value, the palette decides.
    if (appsUseLightTheme.isValid())
        return appsUseLightTheme.toInt() == 0;
#endif
    return paletteIsDark();
}
