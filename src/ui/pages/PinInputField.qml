import QtQuick
import QtQuick.Layouts
import Tamsel

// The PIN entry of the lock screen: "Unlock" or Enter unlocks with a right PIN; a wrong one says
// so, empties the field and puts the focus back for the next try. There is no limit on tries.
ColumnLayout {
    id: pinInput

    readonly property string errorText: field.errorText
    // The PIN is being checked (a fraction of a second, off the interface thread).
    property bool checking: false

    // Emitted once the application is unlocked.
    signal success

    function _verifyPin() {
        if (checking)
            return
        checking = true
        AppLock.unlock(field.text, unlocked => {
            checking = false
            if (unlocked) {
                field.errorText = ""
                success()
                return
            }
            field.errorText = qsTr("Incorrect PIN")
            field.text = ""
            field.forceActiveFocus()
        })
    }

    objectName: "pinInputField"
    spacing: 16

    // Digits typed while the focus is on the button still go to the PIN.
    Keys.onPressed: event => {
        if (field.input.activeFocus || !/^[0-9]$/.test(event.text))
            return
        field.input.forceActiveFocus(Qt.OtherFocusReason)
        field.input.insert(field.input.length, event.text)
        event.accepted = true
    }

    PinField {
        id: field

        objectName: "pinField"
        Layout.fillWidth: true
        focus: true
        label: qsTr("Enter PIN")
        leadingIconCodePoint: Icons.pin
        fillColor: Theme.surfaceContainerHighest
        radius: Theme.radiusCard
        containerColor: Theme.background
        onAccepted: pinInput._verifyPin()
    }

    FilledButton {
        objectName: "unlockButton"
        Layout.fillWidth: true
        text: qsTr("Unlock")
        enabled: !pinInput.checking
        onClicked: pinInput._verifyPin()
    }

    // The field asks for the focus as it is built, and again once the item has found its place
    // in the window, which only then can give it.
    Component.onCompleted: {
        field.forceActiveFocus()
        Qt.callLater(field.forceActiveFocus)
    }
}
