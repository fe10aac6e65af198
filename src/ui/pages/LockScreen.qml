import QtQuick
import QtQuick.Templates as T
import Tamsel

// The whole window while the application is locked: a padlock and the PIN entry, nothing else;
// the right PIN is the only way out.
Rectangle {
    id: screen

    readonly property alias pinInput: pinInput

    objectName: "lockScreen"
    color: Theme.background

    Flickable {
        id: scroll

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        T.ScrollBar.vertical: AppScrollBar {}

        Column {
            id: column

            x: 24
            y: (scroll.contentHeight - implicitHeight) / 2
            width: scroll.width - 48
            spacing: 0

            MaterialIcon {
                objectName: "lockIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: Icons.lockOutline
                size: 48
                color: Theme.onSurface
            }

            Item {
                width: 1
                height: 24
            }

            PinInputField {
                id: pinInput

                width: parent.width
                focus: true
            }
        }
    }
}
