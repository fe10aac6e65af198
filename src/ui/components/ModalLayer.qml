pragma Singleton

import QtQuick

// Whether a modal pop-up (sheet, dialog, menu) is on screen. The toolkit hands a press over a
// modal pop-up to the pointer handlers beneath it as well, and a drag handler there takes the
// drag over; the window's own handlers stay off while this is set.
QtObject {
    readonly property bool active: _scrims > 0

    property int _scrims: 0
}
