pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The top row of a bottom sheet: its title, and a close button at the end.
Item {
    id: header

    property string title
    // The title in the middle of the row instead of at its start.
    property bool centred: false

    signal closeClicked

    implicitWidth: titleText.implicitWidth + 2 * closeButton.width + 32
    implicitHeight: 56

    Text {
        id: titleText

        objectName: "sheetTitle"
        anchors.verticalCenter: parent.verticalCenter
        x: header.centred ? (header.width - width) / 2 : 24
        width: Math.min(implicitWidth, header.width - 2 * (closeButton.width + 16))
        text: header.title
        font.family: Theme.textFont
        font.pixelSize: 16
        font.weight: 600
        color: Theme.onSurface
        elide: Text.ElideRight
    }

    IconButton {
        id: closeButton

        objectName: "sheetCloseButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        codePoint: Icons.close
        text: qsTr("Close")
        onClicked: header.closeClicked()

        // A smaller cross than the standard icon button's.
        Binding {
            target: closeButton.contentItem
            property: "size"
            value: 20
        }
    }
}
