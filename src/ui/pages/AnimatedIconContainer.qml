pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The step's icon in a tinted circle with a soft glow of the step's colour.
Item {
    id: container

    required property int icon
    required property color accent
    property real iconRotation: 0

    readonly property real circleSize: 80 + 2 * 24

    width: circleSize
    height: circleSize

    // The glow: spread 5 and a blur of about 20, drawn as fading rings.
    Repeater {
        model: 5

        Rectangle {
            required property int index

            anchors.centerIn: parent
            width: container.circleSize + 10 + index * 8
            height: width
            radius: width / 2
            color: "transparent"
            border.width: 4
            border.color: Qt.rgba(container.accent.r, container.accent.g, container.accent.b,
                                  0.2 * (1 - index / 5))
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(container.accent.r, container.accent.g, container.accent.b, 0.1)
    }

    MaterialIcon {
        anchors.centerIn: parent
        codePoint: container.icon
        size: 80
        color: container.accent
        rotation: container.iconRotation
    }
}
