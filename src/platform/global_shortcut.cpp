/*
 * Grabs one key combination for the whole display. On X11 the key is grabbed on the root window,
 * and this object, installed as a native event filter, recognises its presses; elsewhere a
 * PortalShortcut does the binding and its signals are passed on. The route is chosen once, in the
 * constructor. setShortcut releases the previous grabs, turns the first combination into a keysym,
 * an X modifier mask and a key code, and grabs it under four lock states. The list of grabs is
 * what _release undoes and what the filter checks before looking at an event.
 */
#include "platform/global_shortcut.h"

#include "platform/portal_shortcut.h"
#include "services/log_categories.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {
// Num Lock and Caps Lock change the modifier state; the combination must work with either on.
constexpr quint16 numLockMask = XCB_MOD_MASK_2;
constexpr quint16 capsLockMask = XCB_MOD_MASK_LOCK;

// Null when not running on X11; that null is what sends the constructor to the portal.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The X keysym of the keys a shortcut may use: letters, digits, F1 to F12, space; 0 otherwise.
quint32 keysymOf(int key) {
    // Qt's letter codes are upper case, but the lower-case keysym is returned, so Key_C gives 'c'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'a' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    // The F keys have consecutive keysyms: F3 gives 0xffbe + 2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 0xffbe + (key - Qt::Key_F1);
    if (key == Qt::Key_Space)
        return ' ';
    return 0;
}

quint16 modifierMaskOf(Qt::KeyboardModifiers modifiers) {
    quint16 mask = 0;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// The first key code whose keys include the keysym on this keyboard; 0 when none does.
quint8 keycodeOf(xcb_connection_t* connection, quint32 keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    if (!reply)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perKeycode = reply->keysyms_per_keycode;
    quint8 found = 0;
    // The table holds keysyms_per_keycode entries per key code, row after row. A match in row 30
    // with min_keycode 8 gives key code 38, and the first matching row wins.
    for (int code = 0; code < count && !found; ++code) {
        for (int column = 0; column < perKeycode; ++column) {
            if (keysyms[code * perKeycode + column] == keysym) {
                found = static_cast<quint8>(setup->min_keycode + code);
                break;
            }
        }
    }
    free(reply);
    return found;
}
} // namespace

GlobalShortcut::GlobalShortcut(QObject* parent)
    : QObject(parent) {
    if (connection()) {
        qGuiApp->installNativeEventFilter(this);
        return;
    }
    // Kept only if the portal answers; otherwise neither route is set and isSupported() is false.
    auto* portal = new PortalShortcut(QDBusConnection::sessionBus(), this);
    if (!portal->isAvailable()) {
        delete portal;
        return;
    }
    _portal = portal;
    connect(_portal, &PortalShortcut::activated, this, &GlobalShortcut::activated);
    connect(_portal, &PortalShortcut::boundChanged, this, &GlobalShortcut::activeChanged);
}

GlobalShortcut::~GlobalShortcut() {
    _release();
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool GlobalShortcut::isSupported() const {
    return connection() != nullptr || _portal;
}

bool GlobalShortcut::isActive() const {
    return _portal ? _portal->isBound() : !_grabbed.isEmpty();
}

bool GlobalShortcut::setShortcut(const QKeySequence& sequence) {
    // Every call lets go first, so a combination that cannot be grabbed leaves no key grabbed.
    _release();
    _sequence = sequence;
    if (_portal) {
        _portal->bind(sequence);
        // True means only that the request went out; whether the portal bound it comes later.
        return !sequence.isEmpty();
    }
    xcb_connection_t* x = connection();
    if (!x || sequence.isEmpty())
        return false;
    const QKeyCombination combination = sequence[0];
    const quint32 keysym = keysymOf(combination.key());
    // Shift alone is not enough: Shift+A is refused, while Ctrl+Shift+A is grabbed.
    _modifiers = modifierMaskOf(combination.keyboardModifiers());
    // A plain key grabbed from every window would take it from every other program.
    if (!keysym || (_modifiers & ~XCB_MOD_MASK_SHIFT) == 0)
        return false;
    _keycode = keycodeOf(x, keysym);
    if (!_keycode)
        return false;
    const xcb_window_t root = rootWindow(x);
    bool refused = false;
    // Each grab is checked at once. For Ctrl+Alt the masks are Ctrl|Alt, then with Num Lock, then
    // with Caps Lock, then with both.
    for (const quint16 locks : {quint16{0}, numLockMask, capsLockMask,
                                static_cast<quint16>(numLockMask | capsLockMask)}) {
        const quint16 mask = _modifiers | locks;
        xcb_generic_error_t* error =
            xcb_request_check(x, xcb_grab_key_checked(x, 1, root, mask, _keycode,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error) {
            free(error);
            refused = true;
            break;
        }
        // Recorded only after the server accepted it, so a refusal midway ungrabs exactly the
        // grabs already made.
        _grabbed.append({_keycode, mask});
    }
    if (refused) {
        qCDebug(lcApp).noquote() << "The global shortcut is held by another program";
        _release();
        _sequence = sequence;
        return false;
    }
    return true;
}

void GlobalShortcut::_release() {
    xcb_connection_t* x = connection();
    if (x && !_grabbed.isEmpty()) {
        const xcb_window_t root = rootWindow(x);
        for (const auto& [keycode, mask] : _grabbed)
            xcb_ungrab_key(x, keycode, root, mask);
        xcb_flush(x);
    }
    _grabbed.clear();
}

bool GlobalShortcut::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (_grabbed.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client; masking it off lets those count as
    // presses too.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // Lock bits are dropped so that a press matches whichever grab fired: Ctrl+Alt with Num Lock
    // on compares as Ctrl+Alt.
    const quint16 state = press->state & ~(numLockMask | capsLockMask);
    if (press->detail != _keycode || press->event != rootWindow(connection()) ||
        state != _modifiers)
        return false;
    // Returning true keeps Qt from handling the press any further.
    emit activated();
    return true;
}
