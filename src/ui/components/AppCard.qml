pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// A Material 3 card: a rounded surface that groups related content. Children are its content,
// inside `padding`.
T.Pane {
    id: control

    property color color: Theme.surfaceContainerLow
    property bool outlined: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 16

    background: Rectangle {
        objectName: "cardBackground"
        radius: Theme.radiusCard
        color: control.color
        border.width: control.outlined ? 1 : 0
        border.color: Theme.outlineVariant
    }
}
