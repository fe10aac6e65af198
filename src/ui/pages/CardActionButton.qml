pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// A square glyph button of the account card, sized by the card's density.
T.AbstractButton {
    id: control

    property real side: 40
    property int codePoint: 0
    property color iconColor: Theme.onSurfaceVariant
    property color containerColor: "transparent"
    property real radius: side / 2

    implicitWidth: side
    implicitHeight: side
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    contentItem: MaterialIcon {
        codePoint: control.codePoint
        size: Theme.card.actionIcon
        color: control.iconColor
    }

    background: Rectangle {
        radius: control.radius
        color: control.containerColor

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.iconColor
            opacity: Theme.stateLayerOpacity(control)
        }
    }
}
