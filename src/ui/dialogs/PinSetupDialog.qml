pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// Sets a first PIN, or replaces the current one once it has been entered. The fields are checked
// only when the confirm button is pressed, all at once, each message under its field. Setting a
// PIN never locks the application.
DialogFrame {
    id: dialog

    // True: replace the current PIN, which must be entered first.
    property bool isChange: false
    // Where the outcome is told; none tells nothing.
    property MessageBar messageBar

    property bool isSaving: false
    // A refusal or failure of the store, shown under the new PIN.
    property string errorText

    // After the PIN was stored and the dialog closed.
    signal succeeded

    // Characters as people count them, as the service does.
    function _length(text: string): int {
        return Array.from(text).length
    }

    // Sets every field's message; true when none stands. `currentPinRight`: the check of the
    // current PIN, when it was made.
    function _validate(currentPinRight: bool): bool {
        if (isChange) {
            currentField.errorText = currentField.text.length === 0
                                     ? qsTr("Please enter your current PIN")
                                   : !currentPinRight ? qsTr("Incorrect PIN")
                                   : ""
        }
        newField.validationError = _length(newField.text) < 4
                                   ? qsTr("PIN must be at least 4 digits") : ""
        confirmField.errorText = confirmField.text !== newField.text ? qsTr("PINs do not match")
                                                                     : ""
        return (!isChange || currentField.errorText.length === 0)
                && newField.validationError.length === 0 && confirmField.errorText.length === 0
    }

    // The dialog is busy from the press on: the current PIN is checked off the interface thread
    // before the new one is stored.
    function _handleSetPin() {
        if (isSaving)
            return
        isSaving = true
        errorText = ""
        if (!isChange || currentField.text.length === 0) {
            _saveIfValid(true)
            return
        }
        AppLock.checkPin(currentField.text, right => dialog._saveIfValid(right))
    }

    function _saveIfValid(currentPinRight: bool) {
        if (!_validate(currentPinRight)) {
            isSaving = false
            return
        }
        AppLock.setPin(newField.text)
    }

    function _finishSaving(stored: bool, error: string) {
        if (!visible) {
            isSaving = false
            return
        }
        if (stored) {
            isSaving = false
            accept()
            if (messageBar)
                messageBar.show(isChange ? qsTr("PIN changed successfully")
                                         : qsTr("PIN set successfully"),
                                MessageBar.Ordinary)
            succeeded()
            return
        }
        errorText = error.length > 0 ? qsTr("Error: %1").arg(error) : qsTr("Failed to set PIN")
        isSaving = false
    }

    objectName: "pinSetupDialog"
    title: isChange ? qsTr("Change PIN Code") : qsTr("Set PIN Code")
    width: Math.min(400, parent ? parent.width - 48 : 400)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    // Nothing closes it while the PIN is being stored.
    busy: isSaving
    onOpened: (isChange ? currentField : newField).forceActiveFocus()

    Connections {
        target: AppLock
        enabled: dialog.isSaving

        function onSetPinFinished(stored: bool, error: string) {
            dialog._finishSaving(stored, error)
        }
    }

    Flickable {
        id: scroll

        width: dialog.availableWidth
        implicitWidth: 320
        implicitHeight: form.implicitHeight
        contentWidth: width
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: AppScrollBar {}

        Column {
            id: form

            width: scroll.width
            // Room for the floating labels, which sit half above their fields.
            topPadding: 8
            spacing: 16

            Rectangle {
                objectName: "pinBadge"
                anchors.horizontalCenter: parent.horizontalCenter
                width: badgeIcon.implicitWidth + 32
                height: width
                radius: 16
                color: Theme.withAlpha(Theme.primaryContainer, 0.5)

                MaterialIcon {
                    id: badgeIcon

                    anchors.centerIn: parent
                    codePoint: Icons.pin
                    size: 48
                    color: Theme.primary
                }
            }

            Text {
                objectName: "pinSetupExplanation"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog.isChange
                      ? qsTr("Enter your current PIN and a new PIN code.")
                      : qsTr("This PIN will protect your authentication codes and enable biometric login.")
                font.family: Theme.textFont
                font.pixelSize: 14
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }

            PinField {
                id: currentField

                objectName: "currentPinField"
                width: parent.width
                visible: dialog.isChange
                label: qsTr("Current PIN")
                containerColor: Theme.surfaceContainerHigh
                onAccepted: dialog._handleSetPin()
            }

            PinField {
                id: newField

                // What the length check says; the store's answer takes its place once saving.
                property string validationError

                objectName: "newPinField"
                width: parent.width
                label: dialog.isChange ? qsTr("New PIN") : qsTr("Enter PIN (minimum 4 digits)")
                errorText: validationError.length > 0 ? validationError : dialog.errorText
                containerColor: Theme.surfaceContainerHigh
                onAccepted: dialog._handleSetPin()
            }

            PinField {
                id: confirmField

                objectName: "confirmPinField"
                width: parent.width
                label: qsTr("Confirm PIN")
                containerColor: Theme.surfaceContainerHigh
                onAccepted: dialog._handleSetPin()
            }
        }
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            enabled: !dialog.isSaving
            onClicked: dialog.reject()
        },
        FilledButton {
            id: confirmButton

            objectName: "confirmButton"
            text: dialog.isChange ? qsTr("Change PIN") : qsTr("Set PIN")
            iconCodePoint: Icons.check
            enabled: !dialog.isSaving
            onClicked: dialog._handleSetPin()

            // While saving, a spinner takes the check mark's place.
            contentItem: Row {
                spacing: confirmButton.spacing

                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18

                    MaterialIcon {
                        anchors.centerIn: parent
                        visible: !dialog.isSaving
                        codePoint: Icons.check
                        size: 18
                        color: confirmButton.effectiveContentColor
                    }

                    ProgressSpinner {
                        objectName: "savingSpinner"
                        anchors.fill: parent
                        visible: dialog.isSaving
                        running: dialog.isSaving
                        color: Theme.onPrimary
                        strokeWidth: 2
                    }
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: confirmButton.text
                    font: confirmButton.font
                    color: confirmButton.effectiveContentColor
                }
            }
        }
    ]
}
