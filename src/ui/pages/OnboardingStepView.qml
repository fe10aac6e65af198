import QtQuick
import Tamsel

// One step of the introduction: its icon, title and description, entering from below.
Item {
    id: view

    required property int icon
    required property string title
    required property string description
    required property color accent
    property real entranceOffset: 0
    property real entranceOpacity: 1
    property real entranceScale: 1
    property real entranceRotation: 0

    Column {
        id: content

        anchors.centerIn: parent
        anchors.verticalCenterOffset: view.entranceOffset * content.height
        width: view.width - 64
        spacing: 0
        opacity: view.entranceOpacity

        AnimatedIconContainer {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: view.icon
            accent: view.accent
            scale: view.entranceScale
            iconRotation: view.entranceRotation
        }

        Item {
            width: 1
            height: 48
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.title
            font.family: Theme.textFont
            font.pixelSize: 24
            font.weight: Font.Bold
            color: Theme.onSurface
        }

        Item {
            width: 1
            height: 16
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.description
            font.family: Theme.textFont
            font.pixelSize: 16
            lineHeight: 1.4
            color: Theme.onSurfaceVariant
        }
    }
}
