pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The Material 3 outlined button, for an important action that is not the main one.
ButtonBase {
    id: control

    containerColor: "transparent"
    contentColor: Theme.primary

    Rectangle {
        objectName: "buttonOutline"
        parent: control.background
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: control.enabled ? Theme.outline
                                      : Theme.withAlpha(Theme.onSurface, Theme.disabledContainerOpacity)
    }
}
