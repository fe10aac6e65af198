import QtQuick
import Tamsel

// Asks for the password of the chosen backup and hands it to the import. From then on the dialog
// is busy and cannot be closed by the user: the import closes it when it ends, however it ends.
DialogFrame {
    id: dialog

    // Starts the import with the password; returns "" once it has started, else the error's
    // text. It does not wait for the import to end.
    property var startImport: password => ""
    property string message: qsTr("Enter the password used to encrypt this backup file.")
    readonly property string errorText: _errorText

    property bool _busy: false
    property string _errorText

    // The import ended without closing the dialog: the password may be entered again.
    function showError(text: string) {
        _busy = false
        _errorText = text
        passwordField.forceActiveFocus()
    }

    function _import() {
        if (_busy)
            return
        if (passwordField.text.length === 0) {
            _errorText = qsTr("Please enter a password")
            return
        }
        _busy = true
        _errorText = ""
        const failure = startImport(passwordField.text)
        if (failure.length === 0)
            return
        _busy = false
        _errorText = failure.includes("Invalid password")
                     ? qsTr("Invalid password or corrupted file")
                   : failure.includes("parse") ? qsTr("Unable to parse the backup file format")
                   : qsTr("Import failed: %1").arg(failure)
    }

    objectName: "importDialog"
    title: qsTr("Enter Backup Password")
    width: Math.min(400, parent ? parent.width - 48 : 400)
    busy: _busy
    onOpened: passwordField.forceActiveFocus()

    Column {
        width: dialog.availableWidth
        spacing: 16

        Text {
            width: parent.width
            objectName: "importMessage"
            text: dialog.message
            font.family: Theme.textFont
            font.pixelSize: 14
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Row {
            width: parent.width
            spacing: 12

            MaterialIcon {
                y: (passwordField.input.height - height) / 2
                codePoint: Icons.lock
                size: 24
                color: Theme.onSurfaceVariant
            }

            AppTextField {
                id: passwordField

                objectName: "passwordField"
                width: parent.width - 36
                enabled: !dialog._busy
                label: qsTr("Password")
                containerColor: Theme.surfaceContainerHigh
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                errorText: dialog._errorText
                Component.onCompleted: input.passwordCharacter = "\u2022"
                onAccepted: dialog._import()
            }
        }

        Row {
            objectName: "errorRow"
            width: parent.width
            visible: dialog._errorText.length > 0
            spacing: 8

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Icons.error
                size: 16
                color: Theme.error
            }

            Text {
                objectName: "errorRowText"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24
                text: dialog._errorText
                font.family: Theme.textFont
                font.pixelSize: 12
                color: Theme.error
                wrapMode: Text.Wrap
            }
        }
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            enabled: !dialog._busy
            text: qsTr("Cancel")
            onClicked: dialog.close()
        },
        FilledButton {
            objectName: "importButton"
            width: Math.max(implicitWidth, 96)
            enabled: !dialog._busy
            text: dialog._busy ? "" : qsTr("Import")
            onClicked: dialog._import()

            ProgressSpinner {
                objectName: "importProgress"
                anchors.centerIn: parent
                width: 20
                height: 20
                strokeWidth: 2
                color: Theme.onPrimary
                visible: dialog._busy
            }
        }
    ]
}
