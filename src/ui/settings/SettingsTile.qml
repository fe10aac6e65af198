pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tamsel

// One row of a settings section: an icon (or an image) in a tinted box, the title with an optional
// subtitle, and an optional control at the end. A row with `tappable` set reacts to clicks.
T.ItemDelegate {
    id: tile

    // A Material Icons code point.
    property int iconCodePoint: 0
    property string subtitle
    // An image shown in the icon's place; the icon stays when it cannot be loaded.
    property string imageUrl
    property bool tappable: true
    // Controls shown at the end of the row.
    default property alias trailing: trailingRow.data

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(64, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: tappable
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    Accessible.name: text

    Keys.onReturnPressed: event => tile._activate(event)
    Keys.onEnterPressed: event => tile._activate(event)

    // Only for the row itself: Enter on one of its own buttons is not a tap on the row.
    function _activate(event) {
        event.accepted = tappable && activeFocus
        if (event.accepted)
            clicked()
    }

    background: Rectangle {
        color: Theme.onSurface
        opacity: tile.tappable ? Theme.stateLayerOpacity(tile) : 0
    }

    contentItem: RowLayout {
        spacing: 16

        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 8
            color: Theme.withAlpha(Theme.primary, 0.1)
            clip: true

            MaterialIcon {
                anchors.centerIn: parent
                visible: image.status !== Image.Ready
                codePoint: tile.iconCodePoint
                size: 24
                color: Theme.primary
            }

            Image {
                id: image

                objectName: "tileImage"
                anchors.fill: parent
                visible: status === Image.Ready
                source: tile.imageUrl
                sourceSize.width: 40
                sourceSize.height: 40
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "tileTitle"
                Layout.fillWidth: true
                text: tile.text
                font: Theme.titleMedium
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "tileSubtitle"
                Layout.fillWidth: true
                visible: tile.subtitle.length > 0
                text: tile.subtitle
                font: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }

        Row {
            id: trailingRow

            Layout.alignment: Qt.AlignVCenter
            spacing: 0
        }
    }
}
