import QtQuick
import Tamsel

// A question answered by two buttons. Only the filled one answers yes; every other way of
// closing the dialog, Escape included, answers no.
DialogFrame {
    id: dialog

    property string message
    property string noText: "Cancel"
    property string yesText
    // Draws the yes button in the error colour, for answers that destroy something.
    property bool destructive: false
    // Read once the dialog has closed.
    readonly property bool answeredYes: _yes

    property bool _yes: false

    width: Math.min(Math.max(implicitWidth, 280), 480, parent ? parent.width - 48 : 480)

    Text {
        objectName: "questionText"
        width: dialog.availableWidth
        text: dialog.message
        font: Theme.bodyMedium
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    actions: [
        TextButton {
            objectName: "noButton"
            text: dialog.noText
            onClicked: dialog.reject()
        },
        FilledButton {
            objectName: "yesButton"
            text: dialog.yesText
            color: dialog.destructive ? Theme.error : Theme.primary
            contentColor: dialog.destructive ? Theme.onError : Theme.onPrimary
            onClicked: {
                dialog._yes = true
                dialog.accept()
            }
        }
    ]
}
