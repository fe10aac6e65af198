import QtQuick
import QtQuick.Layouts
import Tamsel

// The working screen of the application: the top bar above the list of accounts.
Rectangle {
    objectName: "mainScreen"
    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopBar {
            Layout.fillWidth: true
            title: "Tamsel"
        }

        EmptyCodesView {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
