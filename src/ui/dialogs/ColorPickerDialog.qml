pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// Offers a fixed palette; a click on a swatch closes the dialog at once with that colour. Closing
// any other way emits nothing.
DialogFrame {
    id: dialog

    property color currentColor

    signal colorChosen(color c)

    // The 500 shades of the Material Design 2014 palette, then opaque black.
    readonly property var swatches: [
        { name: qsTr("Red"), color: "#f44336" },
        { name: qsTr("Pink"), color: "#e91e63" },
        { name: qsTr("Purple"), color: "#9c27b0" },
        { name: qsTr("Deep purple"), color: "#673ab7" },
        { name: qsTr("Indigo"), color: "#3f51b5" },
        { name: qsTr("Blue"), color: "#2196f3" },
        { name: qsTr("Light blue"), color: "#03a9f4" },
        { name: qsTr("Cyan"), color: "#00bcd4" },
        { name: qsTr("Teal"), color: "#009688" },
        { name: qsTr("Green"), color: "#4caf50" },
        { name: qsTr("Light green"), color: "#8bc34a" },
        { name: qsTr("Lime"), color: "#cddc39" },
        { name: qsTr("Yellow"), color: "#ffeb3b" },
        { name: qsTr("Amber"), color: "#ffc107" },
        { name: qsTr("Orange"), color: "#ff9800" },
        { name: qsTr("Deep orange"), color: "#ff5722" },
        { name: qsTr("Brown"), color: "#795548" },
        { name: qsTr("Grey"), color: "#9e9e9e" },
        { name: qsTr("Blue grey"), color: "#607d8b" },
        { name: qsTr("Black"), color: "#000000" }
    ]

    readonly property int _swatchSize: 48
    readonly property int _spacing: 12
    readonly property int _columns: 5

    // Black or white, whichever stands out more from the swatch (WCAG contrast).
    function markColor(swatch: color): color {
        const linear = channel => channel <= 0.04045 ? channel / 12.92
                                                     : Math.pow((channel + 0.055) / 1.055, 2.4)
        const luminance = 0.2126 * linear(swatch.r) + 0.7152 * linear(swatch.g)
                          + 0.0722 * linear(swatch.b)
        return (luminance + 0.05) / 0.05 > 1.05 / (luminance + 0.05) ? "#000000" : "#ffffff"
    }

    objectName: "colorPickerDialog"
    title: qsTr("Choose Color")
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    scrollsContent: false

    Flickable {
        objectName: "colorPickerScroll"
        // The content item, which leaves room for the title and the buttons.
        anchors.fill: parent
        implicitWidth: dialog._columns * dialog._swatchSize + (dialog._columns - 1) * dialog._spacing
        implicitHeight: swatchFlow.implicitHeight
        contentWidth: width
        contentHeight: swatchFlow.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: AppScrollBar {}

        Flow {
            id: swatchFlow

            width: parent.width
            spacing: dialog._spacing

            Repeater {
                model: dialog.swatches

                delegate: T.AbstractButton {
                    id: swatch

                    required property var modelData
                    required property int index
                    readonly property color swatchColor: modelData.color
                    readonly property color markColor: dialog.markColor(swatchColor)
                    readonly property bool current: Qt.colorEqual(swatchColor, dialog.currentColor)

                    objectName: "swatch-" + index
                    width: dialog._swatchSize
                    height: dialog._swatchSize
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.name
                    onClicked: {
                        dialog.colorChosen(swatchColor)
                        dialog.accept()
                    }

                    contentItem: MaterialIcon {
                        objectName: "swatchMark"
                        visible: swatch.current
                        codePoint: Icons.check
                        size: 24
                        color: swatch.markColor
                    }

                    background: Rectangle {
                        radius: width / 2
                        color: swatch.swatchColor
                        // The outline keeps light swatches apart from the dialog's background.
                        border.width: 1
                        border.color: Theme.outlineVariant

                        Rectangle {
                            anchors.fill: parent
                            radius: parent.radius
                            color: swatch.markColor
                            opacity: Theme.stateLayerOpacity(swatch)
                        }
                    }
                }
            }
        }
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: dialog.reject()
        }
    ]
}
