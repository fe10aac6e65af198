#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QList>
#include <QObject>

// A key combination that reaches Tamsel from any window. On X11 the key is grabbed on the root
// window through the X server; elsewhere (Wayland without a portal that offers it, other
// systems) it is not available and the setting says so.
class GlobalShortcut : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit GlobalShortcut(QObject* parent = nullptr);
    ~GlobalShortcut() override;

    // Whether this display system lets an application grab a key for itself.
    [[nodiscard]] static bool isSupported();
    // Grabs the combination in place of the last one; false when it cannot be grabbed (not
    // supported here, a key without a modifier or without a key on this keyboard, or another
    // program holds it). An empty sequence only lets go.
    bool setShortcut(const QKeySequence& sequence);
    [[nodiscard]] const QKeySequence& shortcut() const { return _sequence; }
    [[nodiscard]] bool isActive() const { return !_grabbed.isEmpty(); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated();

private:
    void _release();

    QKeySequence _sequence;
    // Key code and modifier mask of each grab (with and without Num Lock and Caps Lock).
    QList<std::pair<quint8, quint16>> _grabbed;
    quint8 _keycode = 0;
    quint16 _modifiers = 0;
};
