pragma Singleton

import QtQuick

// Whether a modal pop-up (sheet, dialog, menu) is on screen. The toolkit hands a press over a
// modal pop-up to the pointer handlers beneath it as well, and a drag handler there takes the
// drag over; the window's own handlers stay off while this is set.
//
// It also keeps the pop-ups on screen in the order they opened. Qt 6.4 lets every modal pop-up
// beneath the topmost one swallow a wheel meant for the topmost, so a picker opened from a sheet
// would not scroll by wheel: only the topmost pop-up is modal (see PopupStacking); its scrim
// covers the ones beneath.
QtObject {
    readonly property bool active: _scrims > 0

    property int _scrims: 0
    property var _stack: []

    function push(popup: QtObject) {
        _stack = _stack.filter(shown => shown !== popup).concat([popup])
    }

    function remove(popup: QtObject) {
        if (_stack.indexOf(popup) >= 0)
            _stack = _stack.filter(shown => shown !== popup)
    }

    // Whether another pop-up opened over this one and is still on screen.
    function isCovered(popup: QtObject): bool {
        const position = _stack.indexOf(popup)
        return position >= 0 && position < _stack.length - 1
    }
}
