import QtQuick
import QtQuick.Layouts
import Tamsel

// Shown when start-up could not complete: says what failed instead of a blank window.
Rectangle {
    id: page

    required property string message

    objectName: "startupErrorPage"
    color: Theme.background

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16

        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            codePoint: Icons.error
            size: 48
            color: Theme.error
        }

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Tamsel could not start")
            font.family: Theme.textFont
            font.pixelSize: 24
            color: Theme.onBackground
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "startupErrorMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: page.message
            font.family: Theme.textFont
            font.pixelSize: 14
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Your stored accounts were not changed. Quit Tamsel and start it again; if this keeps happening, the message above says what is wrong.")
            font.family: Theme.textFont
            font.pixelSize: 14
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
}
