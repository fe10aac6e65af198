#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QVariantMap>
#include <functional>

// One global shortcut through the desktop portal's GlobalShortcuts service, where the display
// system lets no application grab a key itself (Wayland). The portal binds it in a session of
// its own; the desktop may first ask the user, and may choose another trigger.
class PortalShortcut : public QObject {
    Q_OBJECT
public:
    // The id the shortcut is bound under, which the desktop's settings may show.
    static constexpr auto shortcutId = "quick-access";

    explicit PortalShortcut(QDBusConnection bus, QObject* parent = nullptr);

    // Whether the portal on the bus offers global shortcuts.
    [[nodiscard]] bool isAvailable() const;
    // Asks the portal to bind the combination in place of the last one; boundChanged() tells
    // when it has answered. An empty sequence only forgets the binding.
    void bind(const QKeySequence& sequence);
    [[nodiscard]] bool isBound() const { return _bound; }

    // The trigger in the portal's notation ("CTRL+ALT+t"); empty for a key it cannot name.
    [[nodiscard]] static QString triggerOf(const QKeyCombination& combination);

signals:
    void activated();
    void boundChanged();

private slots:
    void _onResponse(uint response, const QVariantMap& results, const QDBusMessage& message);
    void _onActivated(const QDBusMessage& message);

private: // NOLINT(readability-redundant-access-specifiers): it reads "private slots" as "private"
    using Answer = std::function<void(uint response, const QVariantMap& results)>;

    // Calls a portal method that answers later through a request's Response signal.
    // `options` go last, with the handle token added.
    void _request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                  const Answer& answer);
    // Hands the request's answer to whoever waits for it, once.
    void _finish(const QString& requestPath, uint response, const QVariantMap& results);
    void _bindInSession();
    void _setBound(bool bound);

    QDBusConnection _bus;
    QString _session;
    QKeySequence _sequence;
    // The answer each open request waits for, by the request's path.
    QHash<QString, Answer> _answers;
    int _tokens = 0;
    bool _sessionRequested = false;
    bool _bound = false;
};
