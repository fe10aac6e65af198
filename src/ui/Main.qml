import QtQuick
import Tamsel

Window {
    id: window

    width: 500
    height: 1000
    // Shown by start-up once it has given the window its last size.
    visible: false
    //: The program's name.
    title: qsTr("Tamsel")
    color: Theme.background

    TwoFactorAuthApp {
        anchors.fill: parent
    }
}
