pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// A smaller icon button for the actions at the end of a settings row, so the row keeps its height.
IconButton {
    id: control

    implicitWidth: 36
    implicitHeight: 36

    contentItem: MaterialIcon {
        codePoint: control.codePoint
        size: 20
        color: control.iconColor
    }
}
