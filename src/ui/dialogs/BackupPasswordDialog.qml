import QtQuick
import Tamsel

// Asks twice for the password a backup is encrypted with. It closes with the password only when
// both fields hold the same non-empty text, compared exactly as typed.
DialogFrame {
    id: dialog

    // The filled button's label.
    property string confirmText: qsTr("Set Password")
    // Whether an empty password is pointed out in the message bar or simply not taken.
    property bool explainEmptyPassword: true
    property MessageBar messageBar
    // Read once the dialog has closed: whether it closed with a password, and which.
    readonly property bool confirmed: _confirmed
    readonly property string password: _password

    property bool _confirmed: false
    property string _password

    function _submit() {
        if (passwordField.text.length === 0) {
            if (explainEmptyPassword && messageBar)
                messageBar.show(qsTr("Please enter a password"), MessageBar.Ordinary)
            return
        }
        if (passwordField.text !== confirmField.text) {
            if (messageBar)
                messageBar.show(qsTr("Passwords do not match"), MessageBar.Ordinary)
            return
        }
        _password = passwordField.text
        _confirmed = true
        accept()
    }

    objectName: "backupPasswordDialog"
    title: qsTr("Set Backup Password")
    width: Math.min(400, parent ? parent.width - 48 : 400)
    onOpened: passwordField.forceActiveFocus()

    Column {
        width: dialog.availableWidth
        topPadding: 8
        spacing: 16

        AppTextField {
            id: passwordField

            objectName: "passwordField"
            width: parent.width
            label: qsTr("Password")
            containerColor: Theme.surfaceContainerHigh
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            Component.onCompleted: input.passwordCharacter = "\u2022"
            onAccepted: confirmField.forceActiveFocus()
        }

        AppTextField {
            id: confirmField

            objectName: "confirmPasswordField"
            width: parent.width
            label: qsTr("Confirm Password")
            containerColor: Theme.surfaceContainerHigh
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            Component.onCompleted: input.passwordCharacter = "\u2022"
            onAccepted: dialog._submit()
        }
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: dialog.reject()
        },
        FilledButton {
            objectName: "confirmButton"
            text: dialog.confirmText
            onClicked: dialog._submit()
        }
    ]
}
