import QtQuick
import Tamsel

// A question answered by two buttons. Only the filled, confirming one answers yes (`confirmed`,
// then `answeredYes` once closed); every other way of closing the dialog, Escape included,
// answers no.
DialogFrame {
    id: dialog

    property string message
    property string cancelText: qsTr("Cancel")
    property string confirmText: qsTr("OK")
    property color confirmColor: Theme.primary
    property color confirmContentColor: Theme.onPrimary

    // Read once the dialog has closed.
    readonly property bool answeredYes: _yes

    property bool _yes: false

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
            text: dialog.cancelText
            onClicked: dialog.reject()
        },
        FilledButton {
            objectName: "confirmButton"
            text: dialog.confirmText
            color: dialog.confirmColor
            contentColor: dialog.confirmContentColor
            onClicked: {
                dialog._yes = true
                dialog.confirmed()
                dialog.accept()
            }
        }
    ]
}
