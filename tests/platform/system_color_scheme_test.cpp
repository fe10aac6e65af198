/*
 * Tests the adapter that sets PlatformBrightness from the desktop portal's color-scheme setting
 * and otherwise from the application palette. A fake Settings portal on its own session bus
 * connection answers Read with a stored value and emits SettingChanged on demand. The adapter
 * emits settled once its first read has ended, whether or not it was answered. The rows check the
 * starting choice for each portal value, that later portal changes are followed, and that the
 * palette decides when the portal has no preference, no portal answers or no bus exists.
 */
#include "platform/system_color_scheme.h"
#include "state/platform_brightness.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");
constexpr uint noPreference = 0;
constexpr uint prefersDark = 1;
constexpr uint prefersLight = 2;

// Sets only the window color, a dark or a light grey, so each test can make the palette read as
// dark or as light.
void usePalette(bool dark) {
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(0x20, 0x20, 0x20) : QColor(0xef, 0xef, 0xef));
    QGuiApplication::setPalette(palette);
}

// Checks only that a session bus address is set, not that the bus answers.
bool hasSessionBus() {
    return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
}

// The settings part of a desktop portal, answering the way the real one does.
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint scheme = noPreference;
    QStringList lastRead;

public slots:
    QDBusVariant Read(const QString& settingNamespace, const QString& key) {
        // Records the namespace and key asked for, so the test can check what the adapter read.
        lastRead = {settingNamespace, key};
        // Read wraps the value in a second variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }

signals:
    // Emitted through change; it goes out on the bus because the portal is exported with its
    // signals.
    void SettingChanged(const QString& settingNamespace, const QString& key,
                        const QDBusVariant& value);
};

// Puts the fake portal on the session bus under the real portal's name, on a connection of its
// own so that the adapter reaches it through the bus.
class PortalOnBus {
public:
    // Exports both slots and signals, so Read can be called and SettingChanged leaves from the
    // portal's path. registered is false unless both the object and the name register.
    explicit PortalOnBus(uint scheme)
        : _bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, _connectionName)) {
        portal.scheme = scheme;
        registered = _bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                         QDBusConnection::ExportAllSlots |
                                             QDBusConnection::ExportAllSignals) &&
                     _bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~PortalOnBus() {
        _bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        _bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        QDBusConnection::disconnectFromBus(_connectionName);
    }
    PortalOnBus(const PortalOnBus&) = delete;
    PortalOnBus& operator=(const PortalOnBus&) = delete;

    // Emits through the fake, so the signal leaves on the fake's own connection with the value
    // wrapped once in a variant.
    void change(const QString& settingNamespace, const QString& key, uint value) {
        emit portal.SettingChanged(settingNamespace, key, QDBusVariant(value));
    }

    FakeSettingsPortal portal;
    bool registered = false;

private:
    // Declared before _bus, so it is built first and is ready for connectToBus in the constructor.
    const QString _connectionName = QStringLiteral("fake-portal");
    QDBusConnection _bus;
};
} // namespace

class SystemColorSchemeTest : public QObject {
    Q_OBJECT

private slots:
    // Resets the palette to light after each test, so every test starts from the same palette.
    void cleanup() { usePalette(false); }

    void startsFromThePortalsPreference_data() {
        QTest::addColumn<uint>("scheme");
        QTest::addColumn<bool>("paletteDark");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("followsPortal");

        QTest::newRow("dark preferred over a light palette")
            << prefersDark << false << true << true;
        QTest::newRow("light preferred over a dark palette")
            << prefersLight << true << false << true;
        QTest::newRow("no preference, dark palette") << noPreference << true << true << false;
        QTest::newRow("no preference, light palette") << noPreference << false << false << false;
        // A value outside 0 to 2 is treated like no preference, so the dark palette decides.
        QTest::newRow("unknown value, dark palette") << 7u << true << true << false;
    }

    void startsFromThePortalsPreference() {
        if (!hasSessionBus())
            QSKIP("needs a session bus (run under dbus-run-session)");
        QFETCH(uint, scheme);
        QFETCH(bool, paletteDark);
        QFETCH(bool, dark);
        QFETCH(bool, followsPortal);
        usePalette(paletteDark);
        PortalOnBus bus(scheme);
        QVERIFY(bus.registered);
        PlatformBrightness isDark;

        const SystemColorScheme adapter(isDark);
        // The spy is attached only after construction, so the adapter must emit settled later,
        // from the event loop, for the wait to see it.
        QSignalSpy settled(&adapter, &SystemColorScheme::settled);

        QVERIFY(settled.wait());
        QCOMPARE(isDark.isDark(), dark);
        QCOMPARE(adapter.followsPortal(), followsPortal);
        QCOMPARE(bus.portal.lastRead, (QStringList{appearance, colorScheme}));
    }

    void followsThePortalsChanges() {
        if (!hasSessionBus())
            QSKIP("needs a session bus (run under dbus-run-session)");
        PortalOnBus bus(prefersDark);
        QVERIFY(bus.registered);
        PlatformBrightness isDark;
        const SystemColorScheme adapter(isDark);
        QSignalSpy settled(&adapter, &SystemColorScheme::settled);
        QVERIFY(settled.wait());
        QVERIFY(isDark.isDark());
        QSignalSpy changes(&isDark, &PlatformBrightness::darkChanged);

        // Other settings change nothing; signals arrive in order, so once the last one has
        // taken effect the earlier ones were seen.
        bus.change(QStringLiteral("org.gnome.desktop.interface"), colorScheme, prefersLight);
        bus.change(appearance, QStringLiteral("contrast"), prefersLight);
        bus.change(appearance, colorScheme, prefersLight);
        QTRY_VERIFY(!isDark.isDark());
        // Only one darkChanged for three signals, because the other namespace and the other key
        // changed nothing.
        QCOMPARE(changes.count(), 1);

        // While the portal decides, the palette does not.
        usePalette(true);
        QVERIFY(!isDark.isDark());

        // Without a preference the palette decides again.
        bus.change(appearance, colorScheme, noPreference);
        QTRY_VERIFY(isDark.isDark());
        // With no preference, the adapter no longer follows the portal, though it still hears its
        // changes, as the next step shows.
        QVERIFY(!adapter.followsPortal());

        bus.change(appearance, colorScheme, prefersLight);
        QTRY_VERIFY(!isDark.isDark());
    }

    void fallsBackToThePalette_data() {
        QTest::addColumn<bool>("sessionBus");

        QTest::newRow("no bus") << false;
        QTest::newRow("bus without a portal") << true;
    }

    void fallsBackToThePalette() {
        QFETCH(bool, sessionBus);
        if (sessionBus && !hasSessionBus())
            QSKIP("needs a session bus (run under dbus-run-session)");
        usePalette(true);
        PlatformBrightness isDark;

        const SystemColorScheme adapter(isDark, sessionBus ? QDBusConnection::sessionBus()
                                                           : QDBusConnection(QString()));
        // The palette's choice is already in place right after construction, before settled.
        QVERIFY(isDark.isDark());
        QSignalSpy settled(&adapter, &SystemColorScheme::settled);
        QVERIFY(settled.wait());
        QVERIFY(isDark.isDark());
        QVERIFY(!adapter.followsPortal());

        // While falling back, the adapter follows palette changes at once, with no bus signal
        // needed.
        usePalette(false);
        QVERIFY(!isDark.isDark());
        usePalette(true);
        QVERIFY(isDark.isDark());
    }
};

QTEST_MAIN(SystemColorSchemeTest)
#include "system_color_scheme_test.moc"
