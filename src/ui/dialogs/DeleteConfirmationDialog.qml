import QtQuick
import Tamsel

// Asks before an account is deleted for good.
DialogFrame {
    id: dialog

    property string accountName

    signal confirmed

    objectName: "deleteConfirmationDialog"
    title: "Delete 2FA Code"
    titleFont: Qt.font({ family: Theme.textFont, pixelSize: 24, weight: 600 })

    Text {
        objectName: "deleteConfirmationText"
        width: dialog.availableWidth
        text: "Are you sure you want to delete \"" + dialog.accountName + "\"? This action cannot be undone."
        font: Theme.bodyMedium
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            text: "Cancel"
            onClicked: dialog.reject()
        },
        FilledButton {
            objectName: "deleteButton"
            text: "Delete"
            color: Theme.error
            contentColor: Theme.onError
            onClicked: {
                dialog.confirmed()
                dialog.accept()
            }
        }
    ]
}
