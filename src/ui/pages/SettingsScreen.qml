import QtQuick
import Tamsel

// The settings page, reached from the main screen's gear button.
DesktopWindowFrame {
    objectName: "settingsScreen"

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
}
