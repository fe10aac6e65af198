import QtQuick

// One dot of the introduction's progress: wide and coloured for the step shown.
Rectangle {
    id: dot

    property bool active: false
    property color activeColor: "#2196F3"

    width: active ? 24 : 6
    height: 6
    radius: 3
    color: active ? activeColor : Qt.rgba(0x9e / 255, 0x9e / 255, 0x9e / 255, 0.3)

    Behavior on width {
        NumberAnimation {
            duration: 300
        }
    }
    Behavior on color {
        ColorAnimation {
            duration: 300
        }
    }
}
