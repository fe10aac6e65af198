import QtQuick
import QtQuick.Layouts
import Tamsel

// Shown when start-up could not complete: says what failed instead of a blank window. It draws
// without the theme, from the colour roles it is given.
Rectangle {
    id: page

    required property string message
    // Role name to colour, as the theme's scheme.
    required property var scheme
    // The theme's fonts, named here because the theme needs the started application.
    readonly property string textFont: "Roboto"
    readonly property string iconFont: "Material Icons"

    objectName: "startupErrorPage"
    color: page.scheme.background

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: String.fromCodePoint(Icons.error)
            font.family: page.iconFont
            font.pixelSize: 48
            color: page.scheme.error
            Accessible.ignored: true
        }

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Tamsel could not start")
            font.family: page.textFont
            font.pixelSize: 24
            color: page.scheme.onBackground
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "startupErrorMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: page.message
            font.family: page.textFont
            font.pixelSize: 14
            color: page.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Your stored accounts were not changed. Quit Tamsel and start it again; if this keeps happening, the message above says what is wrong.")
            font.family: page.textFont
            font.pixelSize: 14
            color: page.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
}
