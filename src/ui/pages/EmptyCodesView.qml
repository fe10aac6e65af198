import QtQuick
import Tamsel

// What the account list shows with nothing to show: an invitation to add the first account.
Item {
    objectName: "emptyCodesView"

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 0

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: Icons.addCircleOutline
            size: 64
            color: Theme.withAlpha(Theme.primary, 0.5)
        }

        Item {
            width: 1
            height: 16
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("No codes yet")
            font: Theme.titleLarge
            color: Theme.withAlpha(Theme.onSurface, 0.7)
        }

        Item {
            width: 1
            height: 8
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Tap the \"Add\" button below to get started")
            font: Theme.bodyMedium
            color: Theme.withAlpha(Theme.onSurface, 0.5)
        }
    }
}
