import QtQuick
import QtQuick.Templates as T
import Tamsel

// A thin scroll bar that shows while the list moves or the pointer is over it.
T.ScrollBar {
    id: control

    implicitWidth: 12
    implicitHeight: 12
    padding: 3
    minimumSize: 0.05
    visible: control.policy !== T.ScrollBar.AlwaysOff && control.size < 1

    contentItem: Rectangle {
        implicitWidth: 6
        implicitHeight: 6
        radius: width / 2
        color: control.pressed ? Theme.onSurfaceVariant : Theme.outline
        opacity: control.active || control.hovered ? 0.8 : 0

        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }
    }
}
