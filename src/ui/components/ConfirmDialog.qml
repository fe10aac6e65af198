import QtQuick
import Tamsel

// A question with "Cancel" and one confirming button; `confirmed` follows the confirming click.
// Dismissing the dialog counts as no.
DialogFrame {
    id: dialog

    property string message
    property string confirmText: "OK"
    property color confirmColor: Theme.primary
    property color confirmContentColor: Theme.onPrimary

    signal confirmed

    Text {
        objectName: "confirmMessage"
        width: dialog.availableWidth
        text: dialog.message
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
            objectName: "confirmButton"
            text: dialog.confirmText
            color: dialog.confirmColor
            contentColor: dialog.confirmContentColor
            onClicked: {
                dialog.confirmed()
                dialog.accept()
            }
        }
    ]
}
