/*
 * Binds a single global shortcut through the desktop portal over D-Bus. bind opens a session once
 * with CreateSession, then calls BindShortcuts in it, and the portal's Activated signal becomes
 * activated(). Every portal call goes through _request, which subscribes to the request's Response
 * signal and stores a callback under the request path before sending. _finish is reached from that
 * signal or from a failed call; it unsubscribes and runs the callback once. The last sequence
 * asked for decides which answers still count.
 */
#include "platform/portal_shortcut.h"

#include "platform/desktop_portal.h"
#include "services/log_categories.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QStringList>

// One entry of the portal's shortcut list, a(sa{sv}) on the bus.
namespace PortalShortcuts {
// Marshalled as a structure of the id and the options map, the (sa{sv}) that each element of the
// BindShortcuts list takes.
struct Entry {
    QString id;
    QVariantMap options;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Entry& entry) {
    argument.beginStructure();
    argument << entry.id << entry.options;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Entry& entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.options;
    argument.endStructure();
    return argument;
}
} // namespace PortalShortcuts

Q_DECLARE_METATYPE(PortalShortcuts::Entry)

namespace {
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// What a request that failed on the bus counts as: neither success nor the user's cancel.
constexpr uint responseFailed = 2;

void log(const QString& line) {
    qCDebug(lcApp).noquote() << line;
}

// The portal names the session as text; some versions send an object path.
QString sessionPathOf(const QVariant& handle) {
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return handle.value<QDBusObjectPath>().path();
    return handle.toString();
}
} // namespace

PortalShortcut::PortalShortcut(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , _bus(std::move(bus)) {
    // Both types must be registered before the first BindShortcuts call marshals them.
    qDBusRegisterMetaType<PortalShortcuts::Entry>();
    qDBusRegisterMetaType<QList<PortalShortcuts::Entry>>();
    // Listens to Activated for the whole portal object; _onActivated sorts out which session and
    // id it was.
    _bus.connect(DesktopPortal::service, DesktopPortal::path, shortcutsInterface,
                 QStringLiteral("Activated"), this, SLOT(_onActivated(QDBusMessage)));
}

bool PortalShortcut::isAvailable() const {
    QDBusMessage get = QDBusMessage::createMethodCall(
        DesktopPortal::service, DesktopPortal::path,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << shortcutsInterface << QStringLiteral("version");
    // Reading the version property fails when no portal, or no GlobalShortcuts interface, answers.
    // The call blocks for at most 2000 ms.
    return _bus.call(get, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
}

// Ctrl+Alt+T gives "CTRL+ALT+t" and Shift+F5 gives "SHIFT+F5". The modifiers always come before
// the key, in the order Ctrl, Alt, Shift, Logo.
QString PortalShortcut::triggerOf(const QKeyCombination& combination) {
    const int key = combination.key();
    QString name;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        name = QChar(u'a' + (key - Qt::Key_A));
    else if (key >= Qt::Key_0 && key <= Qt::Key_9)
        name = QChar(u'0' + (key - Qt::Key_0));
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        name = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    else if (key == Qt::Key_Space)
        name = QStringLiteral("space");
    else
        return {};
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        parts.append(QStringLiteral("CTRL"));
    if (modifiers & Qt::AltModifier)
        parts.append(QStringLiteral("ALT"));
    if (modifiers & Qt::ShiftModifier)
        parts.append(QStringLiteral("SHIFT"));
    if (modifiers & Qt::MetaModifier)
        parts.append(QStringLiteral("LOGO"));
    parts.append(name);
    return parts.join(u'+');
}

void PortalShortcut::bind(const QKeySequence& sequence) {
    _sequence = sequence;
    // An earlier binding no longer counts until the portal answers for this one.
    _setBound(false);
    if (sequence.isEmpty())
        return;
    if (!_session.isEmpty()) {
        _bindInSession();
        return;
    }
    // The session's answer binds whatever sequence is the last one by then.
    if (_sessionRequested)
        return;
    // The flag stops a second CreateSession while one is open. It is cleared by the answer, so
    // after a failure the next bind tries again.
    _sessionRequested = true;
    _request(QStringLiteral("CreateSession"), {},
             {{QStringLiteral("session_handle_token"), QStringLiteral("tamsel")}},
             [this](uint response, const QVariantMap& results) {
                 _sessionRequested = false;
                 if (response != DesktopPortal::responseSuccess) {
                     log(QStringLiteral("The desktop portal opened no shortcut session"));
                     return;
                 }
                 _session = sessionPathOf(results.value(QStringLiteral("session_handle")));
                 // A bind with an empty sequence made while the session was opening leaves nothing
                 // to bind.
                 if (!_sequence.isEmpty())
                     _bindInSession();
             });
}

void PortalShortcut::_bindInSession() {
    QVariantMap options{
        {QStringLiteral("description"), QStringLiteral("Find an account and copy its code")}};
    // Only the first combination is offered. A key that triggerOf cannot name is sent without a
    // preferred trigger, leaving the choice to the desktop.
    const QString trigger = triggerOf(_sequence[0]);
    if (!trigger.isEmpty())
        options.insert(QStringLiteral("preferred_trigger"), trigger);
    const QList<PortalShortcuts::Entry> shortcuts{{QString::fromLatin1(shortcutId), options}};
    // The third argument is the parent window identifier, left empty; _request appends the options
    // map with the token after it.
    _request(
        QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(_session)), QVariant::fromValue(shortcuts), QString()},
        {}, [this, sequence = _sequence](uint response, const QVariantMap&) {
            // A later binding is on its way and answers for itself.
            if (sequence == _sequence)
                _setBound(response == DesktopPortal::responseSuccess);
        });
}

void PortalShortcut::_request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                              const Answer& answer) {
    // Tokens count up per object (tamsel1, tamsel2, …), so this object's open requests get
    // distinct paths.
    const QString token = QStringLiteral("tamsel%1").arg(++_tokens);
    const QString requestPath = DesktopPortal::requestPath(_bus, token);
    _answers.insert(requestPath, answer);
    // The subscription and the stored answer exist before the call goes out, since the portal may
    // emit Response right after creating the request.
    _bus.connect(DesktopPortal::service, requestPath, DesktopPortal::requestInterface,
                 QStringLiteral("Response"), this,
                 SLOT(_onResponse(uint, QVariantMap, QDBusMessage)));
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    QDBusMessage call = QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                                       shortcutsInterface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, requestPath, method](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                // A successful reply only carries the request path, which is known already; the
                // outcome comes with Response.
                if (!finished->isError())
                    return;
                log(QStringLiteral("The desktop portal refused %1: %2")
                        .arg(method, finished->error().name()));
                // A call the bus rejects gets no Response, so the answer is given here as failed
                // and the subscription is dropped.
                _finish(requestPath, responseFailed, {});
            });
}

void PortalShortcut::_onResponse(uint response, const QVariantMap& results,
                                 const QDBusMessage& message) {
    _finish(message.path(), response, results);
}

void PortalShortcut::_finish(const QString& requestPath, uint response,
                             const QVariantMap& results) {
    _bus.disconnect(DesktopPortal::service, requestPath, DesktopPortal::requestInterface,
                    QStringLiteral("Response"), this,
                    SLOT(_onResponse(uint, QVariantMap, QDBusMessage)));
    // take removes the answer, so a second Response or a late error for the same path finds none
    // and does nothing.
    const Answer answer = _answers.take(requestPath);
    if (answer)
        answer(response, results);
}

void PortalShortcut::_onActivated(const QDBusMessage& message) {
    // Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options)
    const QList<QVariant> arguments = message.arguments();
    // Activations before the portal confirmed the binding, or after bind asked for another one,
    // are ignored.
    if (arguments.size() < 2 || !_bound)
        return;
    const QString session = arguments.at(0).value<QDBusObjectPath>().path();
    if (session == _session && arguments.at(1).toString() == QLatin1String(shortcutId))
        emit activated();
}

void PortalShortcut::_setBound(bool bound) {
    if (_bound == bound)
        return;
    _bound = bound;
    emit boundChanged();
}
