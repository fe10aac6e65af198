pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// A Material 3 outlined drop-down: the label sits on the outline, the chosen entry shows with its
// icon, and a menu of all entries opens below. The model is a list of { id, label, icon } with
// icon a Material Icons code point; `currentValue` is the chosen entry's id.
T.ComboBox {
    id: control

    property string label
    // What lies behind the field: the label cuts the outline with it.
    property color containerColor: Theme.surface

    readonly property int _entryHeight: 48
    readonly property var _current: model && currentIndex >= 0 ? model[currentIndex] : null

    implicitWidth: 280
    implicitHeight: 56
    leftPadding: 16
    rightPadding: 48
    textRole: "label"
    valueRole: "id"
    font: Theme.bodyLarge
    hoverEnabled: true
    Accessible.name: label

    contentItem: Row {
        spacing: 8

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control._current !== null
            codePoint: control._current ? control._current.icon : 0
            size: 20
            color: Theme.onSurfaceVariant
        }

        Text {
            objectName: "comboBoxText"
            anchors.verticalCenter: parent.verticalCenter
            width: control.availableWidth - 28
            text: control.displayText
            font: control.font
            color: Theme.onSurface
            elide: Text.ElideRight
        }
    }

    indicator: MaterialIcon {
        x: control.width - width - 12
        y: (control.height - height) / 2
        codePoint: control.popup.visible ? Icons.arrowDropUp : Icons.arrowDropDown
        size: 24
        color: Theme.onSurfaceVariant
    }

    background: Rectangle {
        objectName: "outline"
        radius: Theme.radiusExtraSmall
        color: "transparent"
        border.width: control.activeFocus || control.popup.visible ? 2 : 1
        border.color: control.activeFocus || control.popup.visible ? Theme.primary
                    : control.hovered ? Theme.onSurface
                    : Theme.outline

        Rectangle {
            x: 12
            y: -height / 2
            width: labelText.implicitWidth + 8
            height: labelText.implicitHeight
            visible: control.label.length > 0
            color: control.containerColor

            Text {
                id: labelText

                objectName: "fieldLabel"
                anchors.centerIn: parent
                text: control.label
                font: Theme.bodySmall
                color: control.activeFocus || control.popup.visible ? Theme.primary
                                                                    : Theme.onSurfaceVariant
            }
        }
    }

    delegate: T.ItemDelegate {
        id: entry

        required property var modelData
        required property int index

        objectName: "comboBoxEntry-" + modelData.id
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: control._entryHeight
        leftPadding: 16
        rightPadding: 16
        highlighted: control.highlightedIndex === index
        hoverEnabled: true

        contentItem: Row {
            spacing: 8

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: entry.modelData.icon
                size: 20
                color: Theme.onSurfaceVariant
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.modelData.label
                font: Theme.bodyLarge
                color: Theme.onSurface
            }
        }

        background: Rectangle {
            color: entry.index === control.currentIndex ? Theme.secondaryContainer : "transparent"

            Rectangle {
                anchors.fill: parent
                color: Theme.onSurface
                opacity: entry.highlighted && !entry.hovered ? Theme.focusOpacity
                                                             : Theme.stateLayerOpacity(entry)
            }
        }
    }

    popup: T.Popup {
        objectName: "comboBoxPopup"
        y: control.height + 4
        width: control.width
        // From the entry count, not the list's content height: that grows only after opening,
        // and entries past the first then missed the pointer.
        height: Math.min(control.count * control._entryHeight + topPadding + bottomPadding, 320)
        topPadding: 4
        bottomPadding: 4

        contentItem: ListView {
            clip: true
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
        }

        background: Rectangle {
            radius: Theme.radiusExtraSmall
            color: Theme.surfaceContainer
            border.width: 1
            border.color: Theme.withAlpha(Theme.outlineVariant, 0.6)
        }
    }
}
