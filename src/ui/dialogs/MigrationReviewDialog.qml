pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// The accounts of an export before they are added: each with a check box, those that cannot be
// added or are here already unchecked with the reason. "Add" takes the checked ones in one go;
// closing the dialog any other way adds nothing. Scanned export links and other apps' export
// files both use it.
DialogFrame {
    id: dialog

    property MigrationReview review: AccountIntake.review
    // Adds the checked accounts of another app's export, with its summary; none for scanned
    // export links, which the review adds itself.
    property ForeignImportSession importSession: null
    // Whether "Add" may be pressed with nothing checked, so the import still reports what it
    // left out.
    property bool allowNone: false
    // A line above the list, such as where the accounts were found; none when empty.
    property string heading
    // How many accounts the last "Add" added, read once the dialog has closed.
    property int added: 0

    // The missing parts are read from a picture file the sheet asks for.
    signal imageRequested

    objectName: "migrationReviewDialog"
    title: qsTr("Add Accounts")
    width: Math.min(480, parent ? parent.width - 48 : 480)

    Column {
        width: dialog.availableWidth
        spacing: 12

        Text {
            objectName: "reviewHeading"
            width: parent.width
            visible: text.length > 0
            text: dialog.heading
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Text {
            id: missingText

            objectName: "missingPartsText"
            width: parent.width
            visible: text.length > 0
            text: dialog.review.missingParts
            font: Theme.bodyMedium
            color: Theme.error
            wrapMode: Text.Wrap
        }

        // Further parts join the list as they are read.
        Row {
            objectName: "morePartsRow"
            visible: missingText.visible
            spacing: 8

            TextButton {
                objectName: "scanMoreButton"
                text: qsTr("Scan Screen")
                onClicked: AccountIntake.scanScreen(Window.window)
            }

            TextButton {
                objectName: "imageMoreButton"
                text: qsTr("From Image")
                onClicked: dialog.imageRequested()
            }

            TextButton {
                objectName: "pasteMoreButton"
                text: qsTr("Paste")
                onClicked: AccountIntake.readClipboard()
            }
        }

        ListView {
            id: list

            objectName: "reviewList"
            width: parent.width
            // Long exports scroll within about half the window.
            height: Math.min(contentHeight, dialog.parent ? dialog.parent.height * 0.5 : 320)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: dialog.review

            T.ScrollBar.vertical: AppScrollBar {}

            delegate: T.CheckDelegate {
                id: row

                required property int index
                required property string name
                required property string issuer
                required property bool chosen
                required property bool available
                required property string note
                required property string kind
                required property string group

                objectName: "reviewRow-" + row.index
                width: ListView.view.width
                implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
                topPadding: 8
                bottomPadding: 8
                enabled: row.available
                checked: row.chosen
                // The model holds the state: a click asks it to change.
                checkable: false
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Accessible.name: row.name
                onClicked: dialog.review.setChecked(row.index, !row.chosen)
                Keys.onReturnPressed: dialog.review.setChecked(row.index, !row.chosen)

                indicator: Rectangle {
                    x: row.leftPadding
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 18
                    implicitHeight: 18
                    radius: 2
                    color: row.checked ? Theme.primary : "transparent"
                    border.width: row.checked ? 0 : 2
                    border.color: Theme.onSurfaceVariant
                    opacity: row.enabled ? 1 : 0.38

                    MaterialIcon {
                        anchors.centerIn: parent
                        visible: row.checked
                        codePoint: Icons.check
                        size: 16
                        color: Theme.onPrimary
                    }
                }

                contentItem: Column {
                    leftPadding: 34
                    opacity: row.enabled ? 1 : 0.38

                    Text {
                        width: parent.width - parent.leftPadding
                        text: row.issuer.length > 0 ? row.name + " (" + row.issuer + ")" : row.name
                        font: Theme.bodyLarge
                        color: Theme.onSurface
                        elide: Text.ElideRight
                    }

                    Text {
                        objectName: "reviewKind"
                        width: parent.width - parent.leftPadding
                        // The kind and category matter once accounts come from another app.
                        visible: row.group.length > 0 || row.kind !== "TOTP"
                        text: row.group.length > 0 ? row.kind + " \u00b7 " + row.group : row.kind
                        font: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        elide: Text.ElideRight
                    }

                    Text {
                        objectName: "reviewNote"
                        width: parent.width - parent.leftPadding
                        visible: text.length > 0
                        text: row.note
                        font: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                }

                background: Rectangle {
                    radius: Theme.radiusSmall
                    color: Theme.onSurface
                    opacity: Theme.stateLayerOpacity(row)
                }
            }
        }
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: dialog.reject()
        },
        FilledButton {
            objectName: "addChosenButton"
            enabled: dialog.review.chosenCount > 0 || dialog.allowNone
            text: dialog.review.chosenCount === 1 ? qsTr("Add 1 account")
                                                  : qsTr("Add %1 accounts").arg(dialog.review.chosenCount)
            onClicked: {
                dialog.added = dialog.importSession ? dialog.importSession.addChosen()
                                                    : dialog.review.addChosen()
                dialog.accept()
            }
        }
    ]
}
