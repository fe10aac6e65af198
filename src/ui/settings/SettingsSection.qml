import QtQuick
import QtQuick.Layouts
import Tamsel

// A titled group of settings rows: the title in the primary colour above an outlined card that
// holds the rows (the children) one under another.
ColumnLayout {
    id: section

    property string title
    default property alias rows: card.data

    spacing: 0

    Text {
        objectName: "sectionTitle"
        Layout.fillWidth: true
        Layout.leftMargin: 32
        Layout.rightMargin: 32
        Layout.topMargin: 12
        Layout.bottomMargin: 8
        text: section.title
        font.family: Theme.textFont
        font.pixelSize: 14
        font.weight: 600
        font.letterSpacing: 0.5
        color: Theme.primary
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.bottomMargin: 8
        implicitHeight: card.implicitHeight
        radius: Theme.radiusCard
        color: Theme.surface
        border.width: 1
        border.color: Theme.outlineVariant
        clip: true

        ColumnLayout {
            id: card

            width: parent.width
            spacing: 0
        }
    }
}
