import QtQuick
import Tamsel

// Tells how many accounts an import added and offers to restart, so that imported accounts show
// their categories' proper labels.
DialogFrame {
    id: dialog

    property int added
    property bool hasCustomCategories: false
    // Accounts of the file left out because their secret is not valid Base32.
    property int invalidSecrets: 0

    signal restartRequested

    // The success and information colours of the message; they are no roles of the scheme.
    readonly property color _success: "#4caf50"
    readonly property color _information: "#2196f3"

    objectName: "importSuccessDialog"
    title: qsTr("Import Successful")
    width: Math.min(440, parent ? parent.width - 48 : 440)
    kind: DialogFrame.Information

    Column {
        width: dialog.availableWidth
        spacing: 16

        Row {
            width: parent.width
            spacing: 16

            Rectangle {
                id: badge

                width: 56
                height: 56
                radius: width / 2
                color: Theme.withAlpha(dialog._success, 0.1)

                MaterialIcon {
                    anchors.centerIn: parent
                    codePoint: Icons.checkCircle
                    size: 32
                    color: dialog._success
                }
            }

            Text {
                objectName: "importedCountText"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - badge.width - parent.spacing
                text: qsTr("Successfully imported %n codes", "", dialog.added)
                font.family: Theme.textFont
                font.pixelSize: 16
                font.bold: true
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }
        }

        Text {
            objectName: "invalidSecretsText"
            width: parent.width
            visible: dialog.invalidSecrets > 0
            text: qsTr("%n accounts skipped: invalid secret", "", dialog.invalidSecrets)
            font.family: Theme.textFont
            font.pixelSize: 14
            color: Theme.error
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "categoriesRestoredText"
            width: parent.width
            visible: dialog.hasCustomCategories
            text: qsTr("Categories from your backup have been successfully restored and all codes have been assigned to their original categories.")
            font.family: Theme.textFont
            font.pixelSize: 14
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Text {
            width: parent.width
            text: qsTr("You can now continue using the app with your imported data.")
            font.family: Theme.textFont
            font.pixelSize: 14
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Rectangle {
            width: parent.width
            height: note.implicitHeight + 24
            radius: 8
            color: Theme.withAlpha(dialog._information, 0.1)

            Row {
                id: note

                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12

                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: Icons.info
                    size: 24
                    color: dialog._information
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 36
                    text: qsTr("For imported codes with categories to display correctly, please restart the app.")
                    font.family: Theme.textFont
                    font.pixelSize: 14
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    actions: [
        TextButton {
            objectName: "closeButton"
            text: qsTr("Close")
            onClicked: dialog.close()
        },
        FilledButton {
            objectName: "restartButton"
            iconCodePoint: Icons.restartAlt
            text: qsTr("Restart Now")
            onClicked: {
                dialog.close()
                dialog.restartRequested()
            }
        }
    ]
}
