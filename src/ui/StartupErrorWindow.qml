import QtQuick
import Tamsel

// The only window after a failed start-up: nothing of the application exists then, so the page
// is coloured from the scheme start-up hands over instead of the theme.
Window {
    id: window

    required property string message
    required property var scheme

    width: 500
    height: 1000
    visible: false
    title: qsTr("Tamsel")
    color: scheme.background

    StartupErrorPage {
        anchors.fill: parent
        message: window.message
        scheme: window.scheme
    }
}
