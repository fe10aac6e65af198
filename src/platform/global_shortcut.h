#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QList>
#include <QObject>

class PortalShortcut;

// A key combination that reaches Tamsel from any window. On X11 the key is grabbed on the root
// window through the X server; elsewhere (Wayland) the desktop portal binds it where it offers
// global shortcuts; where neither works it is not available and the setting says so.
class GlobalShortcut : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit GlobalShortcut(QObject* parent = nullptr);
    ~GlobalShortcut() override;

    // Whether the display system, or the desktop portal, lets this program have a key.
    [[nodiscard]] bool isSupported() const;
    // Grabs the combination in place of the last one; false when it cannot be grabbed (not
    // supported here, a key without a modifier or without a key on this keyboard, or another
    // program holds it). Through the portal the answer comes later, with activeChanged(). An
    // empty sequence only lets go.
    bool setShortcut(const QKeySequence& sequence);
    [[nodiscard]] const QKeySequence& shortcut() const { return _sequence; }
    [[nodiscard]] bool isActive() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated();
    // The portal bound the shortcut, or let it go.
    void activeChanged();

private:
    void _release();

    QKeySequence _sequence;
    // Key code and modifier mask of each grab (with and without Num Lock and Caps Lock).
    QList<std::pair<quint8, quint16>> _grabbed;
    quint8 _keycode = 0;
    quint16 _modifiers = 0;
    // Set where the keys go through the desktop portal instead of the X server.
    PortalShortcut* _portal = nullptr;
};
