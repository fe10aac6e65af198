#include "platform/global_shortcut.h"
#include "platform/portal_shortcut.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString sessionPath = QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/tamsel");

} // namespace

// A shortcut as the portal's BindShortcuts takes it: a(sa{sv}). Named in full in the slot that
// takes it, so that D-Bus finds its type by that name.
namespace FakePortal {
struct BoundShortcut {
    QString id;
    QVariantMap options;
};

QDBusArgument& operator<<(QDBusArgument& argument, const BoundShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.options;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BoundShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.options;
    argument.endStructure();
    return argument;
}
} // namespace FakePortal

Q_DECLARE_METATYPE(FakePortal::BoundShortcut)

namespace {

// The global shortcuts part of a desktop portal, answering through request objects as the real
// one does: a call returns the request's path, the answer follows in its Response signal. It
// runs on a thread of its own, as a portal runs in a process of its own: the program asks it
// whether it is there with a call that waits.
class FakeShortcutsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    // What the user answers when asked to bind a shortcut; set before the portal is asked.
    uint bindResponse = 0;

    [[nodiscard]] uint version() const { return 1; }
    [[nodiscard]] int sessionsCreated() const {
        const QMutexLocker lock(&_mutex);
        return _sessionsCreated;
    }
    [[nodiscard]] QList<FakePortal::BoundShortcut> bound() const {
        const QMutexLocker lock(&_mutex);
        return _bound;
    }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options) {
        {
            const QMutexLocker lock(&_mutex);
            ++_sessionsCreated;
        }
        return _answerLater(options, 0, {{QStringLiteral("session_handle"), sessionPath}});
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session,
                                  const QList<FakePortal::BoundShortcut>& shortcuts, const QString&,
                                  const QVariantMap& options) {
        if (session.path() == sessionPath) {
            const QMutexLocker lock(&_mutex);
            _bound = shortcuts;
        }
        return _answerLater(options, bindResponse, {});
    }

private:
    QDBusObjectPath _answerLater(const QVariantMap& options, uint response,
                                 const QVariantMap& results) {
        QString sender = message().service();
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path =
            QStringLiteral("%1/request/%2/%3")
                .arg(portalPath, sender, options.value(QStringLiteral("handle_token")).toString());
        QDBusConnection bus = connection();
        QTimer::singleShot(0, this, [bus, path, response, results]() mutable {
            QDBusMessage signal = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal << response << results;
            bus.send(signal);
        });
        return QDBusObjectPath(path);
    }

    mutable QMutex _mutex;
    int _sessionsCreated = 0;
    QList<FakePortal::BoundShortcut> _bound;
};

// The fake portal on a connection of its own, under the portal's well-known name.
class PortalOnTheBus {
public:
    explicit PortalOnTheBus(uint bindResponse = 0)
        : portal(*new FakeShortcutsPortal)
        , _bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, _name)) {
        portal.bindResponse = bindResponse;
        portal.moveToThread(&_thread);
        _thread.start();
        registered = _bus.registerObject(portalPath, &portal,
                                         QDBusConnection::ExportAllSlots |
                                             QDBusConnection::ExportAllProperties) &&
                     _bus.registerService(portalService);
    }
    ~PortalOnTheBus() {
        _bus.unregisterService(portalService);
        _bus.unregisterObject(portalPath);
        QDBusConnection::disconnectFromBus(_name);
        QMetaObject::invokeMethod(
            &portal, [fake = &portal] { delete fake; }, Qt::BlockingQueuedConnection);
        _thread.quit();
        _thread.wait();
    }
    PortalOnTheBus(const PortalOnTheBus&) = delete;
    PortalOnTheBus& operator=(const PortalOnTheBus&) = delete;

    // The desktop reports that the user pressed a shortcut.
    void activate(const QString& session, const QString& id) {
        QDBusMessage signal =
            QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(0)
               << QVariantMap();
        _bus.send(signal);
    }

    FakeShortcutsPortal& portal;
    bool registered = false;

private:
    const QString _name = QStringLiteral("fake-shortcuts-portal");
    QThread _thread;
    QDBusConnection _bus;
};

} // namespace

// Where no key can be grabbed through the X server (Wayland; the tests run without X), the
// shortcut goes through the desktop portal's global shortcuts.
class PortalShortcutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void triggerInThePortalsNotation_data();
    void triggerInThePortalsNotation();
    void boundThroughThePortalAndActivatedByIt();
    void declinedByTheUserStaysInactive();
    void withoutAPortalItIsNotSupported();
};

void PortalShortcutTest::initTestCase() {
    qDBusRegisterMetaType<FakePortal::BoundShortcut>();
    qDBusRegisterMetaType<QList<FakePortal::BoundShortcut>>();
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("No D-Bus session bus to put a portal on");
}

void PortalShortcutTest::triggerInThePortalsNotation_data() {
    QTest::addColumn<QKeySequence>("sequence");
    QTest::addColumn<QString>("trigger");

    QTest::newRow("the default") << QKeySequence(QStringLiteral("Ctrl+Alt+T"))
                                 << QStringLiteral("CTRL+ALT+t");
    QTest::newRow("shift, meta and a function key")
        << QKeySequence(QStringLiteral("Shift+Meta+F5")) << QStringLiteral("SHIFT+LOGO+F5");
    QTest::newRow("a digit") << QKeySequence(QStringLiteral("Ctrl+7")) << QStringLiteral("CTRL+7");
    QTest::newRow("space") << QKeySequence(QStringLiteral("Ctrl+Space"))
                           << QStringLiteral("CTRL+space");
    QTest::newRow("a key it has no name for")
        << QKeySequence(QStringLiteral("Ctrl+Home")) << QString();
}

void PortalShortcutTest::triggerInThePortalsNotation() {
    QFETCH(QKeySequence, sequence);
    QFETCH(QString, trigger);
    QCOMPARE(PortalShortcut::triggerOf(sequence[0]), trigger);
}

void PortalShortcutTest::boundThroughThePortalAndActivatedByIt() {
    PortalOnTheBus bus;
    QVERIFY(bus.registered);
    GlobalShortcut shortcut;
    QVERIFY(shortcut.isSupported());
    QSignalSpy activated(&shortcut, &GlobalShortcut::activated);

    QVERIFY(shortcut.setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+T"))));
    QTRY_VERIFY(shortcut.isActive());
    QCOMPARE(bus.portal.bound().size(), 1);
    QCOMPARE(bus.portal.bound().first().id, QStringLiteral("quick-access"));
    QCOMPARE(bus.portal.bound().first().options.value(QStringLiteral("preferred_trigger")),
             QStringLiteral("CTRL+ALT+t"));

    // Another program's shortcut, or one of another session, is not ours.
    bus.activate(sessionPath, QStringLiteral("something-else"));
    bus.activate(QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/other"),
                 QStringLiteral("quick-access"));
    bus.activate(sessionPath, QStringLiteral("quick-access"));
    QTRY_COMPARE(activated.size(), 1);
    QTest::qWait(50);
    QCOMPARE(activated.size(), 1);

    // A new combination is bound in the same session.
    QVERIFY(shortcut.setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+K"))));
    QTRY_COMPARE(bus.portal.bound().first().options.value(QStringLiteral("preferred_trigger")),
                 QStringLiteral("CTRL+SHIFT+k"));
    QTRY_VERIFY(shortcut.isActive());
    QCOMPARE(bus.portal.sessionsCreated(), 1);
}

void PortalShortcutTest::declinedByTheUserStaysInactive() {
    PortalOnTheBus bus(1);
    QVERIFY(bus.registered);
    GlobalShortcut shortcut;
    QVERIFY(shortcut.setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+T"))));
    QTRY_COMPARE(bus.portal.bound().size(), 1);
    QTest::qWait(50);
    QVERIFY(!shortcut.isActive());
}

void PortalShortcutTest::withoutAPortalItIsNotSupported() {
    GlobalShortcut shortcut;
    QVERIFY(!shortcut.isSupported());
    QVERIFY(!shortcut.setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+T"))));
    QVERIFY(!shortcut.isActive());
}

QTEST_GUILESS_MAIN(PortalShortcutTest)

#include "portal_shortcut_test.moc"
