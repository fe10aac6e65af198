import QtQuick
import QtQuick.Templates as T
import Tamsel

// The title of an AppMenu: a disabled entry in the primary colour.
T.MenuItem {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 40
    leftPadding: 16
    rightPadding: 24
    enabled: false

    contentItem: Text {
        text: control.text
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.textFont
        font.pixelSize: 13
        font.weight: 600
        color: Theme.primary
    }
}
