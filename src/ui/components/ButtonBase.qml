pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// What the Material 3 common buttons share: a fully rounded shape 40 high, a sentence-case label
// with an optional leading icon, a state layer for hover, press and focus, and the disabled look.
// Each kind of button sets its colours and paddings.
T.Button {
    id: control

    // A Material Icons code point shown before the label; 0 shows none.
    property int iconCodePoint: 0
    // Transparent for buttons without a container.
    property color containerColor: "transparent"
    property color contentColor: Theme.primary

    readonly property color effectiveContentColor: enabled
        ? contentColor : Theme.withAlpha(Theme.onSurface, Theme.disabledContentOpacity)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: iconCodePoint > 0 ? 16 : 24
    rightPadding: 24
    spacing: 8
    font: Theme.labelLarge
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    contentItem: Item {
        implicitWidth: (icon.visible ? icon.implicitWidth + control.spacing : 0) + label.implicitWidth
        implicitHeight: label.implicitHeight

        Row {
            anchors.centerIn: parent
            spacing: control.spacing

            MaterialIcon {
                id: icon

                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconCodePoint > 0
                codePoint: control.iconCodePoint
                size: 18
                color: control.effectiveContentColor
            }

            Text {
                id: label

                objectName: "buttonLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, control.availableWidth
                                - (icon.visible ? icon.width + control.spacing : 0))
                text: control.text
                font: control.font
                color: control.effectiveContentColor
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        objectName: "buttonContainer"
        implicitWidth: 48
        implicitHeight: 40
        radius: height / 2
        color: !control.enabled && control.containerColor.a > 0
            ? Theme.withAlpha(Theme.onSurface, Theme.disabledContainerOpacity)
            : control.containerColor

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.effectiveContentColor
            opacity: Theme.stateLayerOpacity(control)
        }
    }
}
