pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// What the "Security" row starts: without a PIN, the dialog that sets one; with a PIN, a choice
// between changing and removing it. Place it on the page that starts it: when that page goes, the
// flow goes with it and says nothing more.
Item {
    id: flow

    // Where the outcomes are told; the flow's own bar unless the page gives a window-wide one.
    property MessageBar messageBar: ownMessageBar
    // The dialog the flow shows at the moment; null when none is open.
    readonly property DialogFrame openedDialog: _openedDialog

    property DialogFrame _openedDialog: null
    property bool _removing: false

    function start() {
        if (AppLock.pinSet)
            _open(manageDialog, {})
        else
            _open(setupDialog, { isChange: false })
    }

    function _open(component: Component, properties: var) {
        const dialog = component.createObject(flow, properties)
        _openedDialog = dialog
        dialog.closed.connect(() => {
            // A dialog still open when the flow goes is taken down with it.
            if (!flow)
                return
            if (flow._openedDialog === dialog)
                flow._openedDialog = null
            dialog.destroy()
        })
        dialog.open()
    }

    function _changePin() {
        _openedDialog.close()
        _open(setupDialog, { isChange: true })
    }

    function _askToRemovePin() {
        _openedDialog.close()
        _open(removeDialog, {})
    }

    function _removePin() {
        _removing = true
        AppLock.removePin()
    }

    Connections {
        target: AppLock
        enabled: flow._removing

        function onRemovePinFinished(error: string) {
            flow._removing = false
            if (error.length > 0) {
                flow.messageBar.show(qsTr("Error: %1").arg(error), MessageBar.Ordinary)
                return
            }
            AppLock.disableBiometrics()
            flow.messageBar.show(qsTr("PIN code removed"), MessageBar.Ordinary)
        }
    }

    MessageBar {
        id: ownMessageBar

        objectName: "pinMessageBar"
    }

    Component {
        id: setupDialog

        PinSetupDialog {
            messageBar: flow.messageBar
        }
    }

    Component {
        id: manageDialog

        DialogFrame {
            id: manage

            objectName: "managePinDialog"
            title: qsTr("Manage PIN Code")
            width: Math.min(400, parent ? parent.width - 48 : 400)
            // The rows reach the dialog's edges, as list rows do.
            leftPadding: 0
            rightPadding: 0

            Column {
                width: manage.availableWidth

                ManageRow {
                    objectName: "changePinRow"
                    width: parent.width
                    iconCodePoint: Icons.edit
                    text: qsTr("Change PIN")
                    onClicked: flow._changePin()
                }

                ManageRow {
                    objectName: "removePinRow"
                    width: parent.width
                    iconCodePoint: Icons.deleteOutline
                    text: qsTr("Remove PIN")
                    onClicked: flow._askToRemovePin()
                }
            }

            actions: [
                TextButton {
                    objectName: "closeButton"
                    text: qsTr("Close")
                    onClicked: manage.close()
                }
            ]
        }
    }

    Component {
        id: removeDialog

        DialogFrame {
            id: remove

            objectName: "removePinDialog"
            title: qsTr("Remove PIN Code?")
            width: Math.min(400, parent ? parent.width - 48 : 400)
            onAccepted: flow._removePin()

            Text {
                width: remove.availableWidth
                text: qsTr("This will also disable biometric authentication if enabled.")
                font: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }

            actions: [
                TextButton {
                    objectName: "cancelButton"
                    text: qsTr("Cancel")
                    onClicked: remove.reject()
                },
                FilledButton {
                    objectName: "removeButton"
                    text: qsTr("Remove")
                    onClicked: remove.accept()
                }
            ]
        }
    }

    // One choice of "Manage PIN Code": an icon and its label across the dialog's width.
    component ManageRow: T.AbstractButton {
        id: row

        property int iconCodePoint

        implicitHeight: 56
        leftPadding: 24
        rightPadding: 24
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus

        contentItem: Row {
            spacing: 16

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: row.iconCodePoint
                color: Theme.onSurfaceVariant
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: row.text
                font: Theme.bodyLarge
                color: Theme.onSurface
            }
        }

        background: Rectangle {
            color: Theme.onSurface
            opacity: Theme.stateLayerOpacity(row)
        }
    }
}
