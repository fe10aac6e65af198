pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// A Material 3 filter chip: a label with an optional leading icon; selected, it is filled and
// shows a check instead of the icon (unless `showCheckmark` is off: then the icon stays and takes
// the label's colour). A click toggles `selected` (it is the button's `checked`);
// set `checkable: false` to drive `selected` from outside instead.
T.AbstractButton {
    id: control

    // A Material Icons code point shown before the label when not selected; 0 shows none.
    property int iconCodePoint: 0
    property alias selected: control.checked
    property bool showCheckmark: true

    readonly property int _leadingIcon: selected && showCheckmark ? Icons.check : iconCodePoint
    readonly property color _labelColor: !enabled
        ? Theme.withAlpha(Theme.onSurface, Theme.disabledContentOpacity)
        : selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 32
    leftPadding: _leadingIcon > 0 ? 8 : 16
    rightPadding: 16
    spacing: 8
    checkable: true
    font: Theme.labelLarge
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        objectName: "chipBackground"
        radius: Theme.radiusSmall
        color: !control.selected ? "transparent"
             : control.enabled ? Theme.secondaryContainer
             : Theme.withAlpha(Theme.onSurface, Theme.disabledContainerOpacity)
        border.width: control.selected ? 0 : 1
        border.color: control.enabled ? Theme.outlineVariant
                                      : Theme.withAlpha(Theme.onSurface, Theme.disabledContainerOpacity)

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control._labelColor
            opacity: Theme.stateLayerOpacity(control)
        }
    }

    contentItem: Item {
        implicitWidth: (icon.visible ? icon.implicitWidth + control.spacing : 0) + label.implicitWidth
        implicitHeight: label.implicitHeight

        Row {
            anchors.centerIn: parent
            spacing: control.spacing

            MaterialIcon {
                id: icon

                objectName: "chipIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: control._leadingIcon > 0
                codePoint: control._leadingIcon
                size: 18
                color: !control.enabled || control.selected || !control.showCheckmark
                       ? control._labelColor : Theme.primary
            }

            Text {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, control.availableWidth
                                - (icon.visible ? icon.width + control.spacing : 0))
                text: control.text
                font: control.font
                color: control._labelColor
                elide: Text.ElideRight
            }
        }
    }
}
