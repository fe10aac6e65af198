import QtQuick
import QtTest
import Tamsel

// Setting, changing and removing the PIN through the flow the settings page starts: the checks
// made on confirm, the saving state, what is stored and what the user is told. PINs are
// compared with verify(), so a failure never prints one.
Item {
    id: root

    width: 500
    height: 900

    readonly property string pin: "2468"

    Component {
        id: flowComponent

        PinManagementFlow {}
    }

    TestCase {
        id: testCase

        name: "PinDialog"
        when: windowShown

        property var flow

        function init() {
            flow = createTemporaryObject(flowComponent, root)
        }

        function cleanup() {
            testScope.setWritesFail(false)
            testScope.clearPin()
        }

        // The dialog the flow shows, once it is fully open.
        function shownDialog(objectName) {
            tryVerify(() => flow.openedDialog !== null && flow.openedDialog.objectName === objectName
                      && flow.openedDialog.opened, 2000, objectName)
            return flow.openedDialog
        }

        // Opens the PIN dialog: the first-PIN one without a PIN, else through "Change PIN".
        function openSetup(isChange) {
            if (isChange)
                testScope.setPin(root.pin)
            flow.start()
            if (isChange)
                mouseClick(findChild(shownDialog("managePinDialog"), "changePinRow"))
            const dialog = shownDialog("pinSetupDialog")
            compare(dialog.isChange, isChange)
            return dialog
        }

        function field(dialog, objectName) {
            return findChild(dialog, objectName)
        }

        function errorOf(dialog, objectName) {
            const error = findChild(field(dialog, objectName), "errorText")
            return error.visible ? error.text : ""
        }

        function fill(dialog, current, newPin, confirmation) {
            field(dialog, "currentPinField").text = current
            field(dialog, "newPinField").text = newPin
            field(dialog, "confirmPinField").text = confirmation
        }

        function confirm(dialog) {
            mouseClick(findChild(dialog, "confirmButton"))
        }

        function test_invalidEntriesAreRefusedTogether_data() {
            return [
                { tag: "first PIN of 3 digits", isChange: false, current: "", newPin: "123",
                  confirmation: "123", currentError: "",
                  newError: "PIN must be at least 4 digits", confirmError: "" },
                { tag: "first PIN left empty", isChange: false, current: "", newPin: "",
                  confirmation: "", currentError: "",
                  newError: "PIN must be at least 4 digits", confirmError: "" },
                { tag: "confirmation differs in one digit", isChange: false, current: "",
                  newPin: "1357", confirmation: "1358", currentError: "", newError: "",
                  confirmError: "PINs do not match" },
                { tag: "change with a wrong current PIN", isChange: true, current: "1111",
                  newPin: "1357", confirmation: "1357", currentError: "Incorrect PIN",
                  newError: "", confirmError: "" },
                { tag: "change with all three wrong", isChange: true, current: "",
                  newPin: "123", confirmation: "124",
                  currentError: "Please enter your current PIN",
                  newError: "PIN must be at least 4 digits", confirmError: "PINs do not match" }
            ]
        }

        function test_invalidEntriesAreRefusedTogether(data) {
            const dialog = openSetup(data.isChange)
            fill(dialog, data.current, data.newPin, data.confirmation)

            confirm(dialog)
            // The current PIN is checked off the interface thread.
            tryVerify(() => !dialog.isSaving)

            compare(errorOf(dialog, "currentPinField"), data.currentError)
            compare(errorOf(dialog, "newPinField"), data.newError)
            compare(errorOf(dialog, "confirmPinField"), data.confirmError)
            // Nothing was stored and the dialog stays with what was typed.
            verify(!dialog.isSaving)
            verify(dialog.opened)
            verify(field(dialog, "newPinField").text === data.newPin)
            compare(AppLock.pinSet, data.isChange)
            if (data.isChange)
                verify(testScope.pinMatches(root.pin))
        }

        function test_messagesChangeOnlyOnConfirm() {
            const dialog = openSetup(false)
            fill(dialog, "", "12", "12")
            confirm(dialog)
            compare(errorOf(dialog, "newPinField"), "PIN must be at least 4 digits")

            field(dialog, "newPinField").text = "1357"
            compare(errorOf(dialog, "newPinField"), "PIN must be at least 4 digits")
            compare(errorOf(dialog, "confirmPinField"), "")

            confirm(dialog)
            compare(errorOf(dialog, "newPinField"), "")
            compare(errorOf(dialog, "confirmPinField"), "PINs do not match")
        }

        function test_aFirstPinIsSet() {
            const dialog = openSetup(false)
            compare(findChild(dialog, "dialogTitle").text, "Set PIN Code")
            compare(findChild(field(dialog, "newPinField"), "pinFieldLabel").text,
                    "Enter PIN (minimum 4 digits)")
            verify(!field(dialog, "currentPinField").visible)
            tryVerify(() => field(dialog, "newPinField").input.activeFocus)
            fill(dialog, "", root.pin, root.pin)

            confirm(dialog)

            // Saving: both buttons off and the spinner turning until the PIN is stored.
            verify(dialog.isSaving)
            verify(!findChild(dialog, "cancelButton").enabled)
            verify(!findChild(dialog, "confirmButton").enabled)
            verify(findChild(dialog, "savingSpinner").visible)
            tryVerify(() => flow.openedDialog === null)
            compare(flow.messageBar.text, "PIN set successfully")
            verify(flow.messageBar.visible)
            verify(AppLock.pinSet)
            verify(testScope.pinMatches(root.pin))
            // Setting a PIN does not lock.
            verify(!testScope.isLocked())
            verify(!AppLock.locked)
        }

        function test_thePinIsChanged() {
            const dialog = openSetup(true)
            compare(findChild(dialog, "dialogTitle").text, "Change PIN Code")
            compare(findChild(field(dialog, "newPinField"), "pinFieldLabel").text, "New PIN")
            tryVerify(() => field(dialog, "currentPinField").input.activeFocus)
            fill(dialog, root.pin, "97531", "97531")

            confirm(dialog)

            tryVerify(() => flow.openedDialog === null)
            compare(flow.messageBar.text, "PIN changed successfully")
            verify(testScope.pinMatches("97531"))
            verify(!testScope.pinMatches(root.pin))
            verify(!testScope.isLocked())
        }

        function test_aStoreFailureIsShownUnderTheNewPin() {
            const dialog = openSetup(false)
            fill(dialog, "", root.pin, root.pin)
            testScope.setWritesFail(true)

            confirm(dialog)

            tryVerify(() => !dialog.isSaving)
            compare(errorOf(dialog, "newPinField"),
                    "Error: Exception: Cannot save: the disk is full")
            verify(dialog.opened)
            verify(findChild(dialog, "confirmButton").enabled)
            verify(findChild(dialog, "cancelButton").enabled)
            verify(field(dialog, "newPinField").text === root.pin)
            verify(field(dialog, "confirmPinField").text === root.pin)
            verify(!flow.messageBar.visible)

            // The user may try again.
            testScope.setWritesFail(false)
            confirm(dialog)
            tryVerify(() => flow.openedDialog === null)
            compare(flow.messageBar.text, "PIN set successfully")
        }

        function test_cancelKeepsThePin() {
            const dialog = openSetup(true)
            fill(dialog, root.pin, "97531", "97531")

            mouseClick(findChild(dialog, "cancelButton"))

            tryVerify(() => flow.openedDialog === null)
            verify(testScope.pinMatches(root.pin))
            verify(!testScope.pinMatches("97531"))
        }

        function test_removingThePin_data() {
            return [
                { tag: "Remove", answer: "remove", removed: true },
                { tag: "Cancel", answer: "cancel", removed: false },
                { tag: "dismissed with Escape", answer: "escape", removed: false }
            ]
        }

        function test_removingThePin(data) {
            testScope.setPin(root.pin)
            flow.start()
            const manage = shownDialog("managePinDialog")
            compare(findChild(manage, "dialogTitle").text, "Manage PIN Code")
            mouseClick(findChild(manage, "removePinRow"))
            const ask = shownDialog("removePinDialog")
            compare(findChild(ask, "dialogTitle").text, "Remove PIN Code?")

            if (data.answer === "remove")
                mouseClick(findChild(ask, "removeButton"))
            else if (data.answer === "cancel")
                mouseClick(findChild(ask, "cancelButton"))
            else
                keyClick(Qt.Key_Escape)

            tryVerify(() => flow.openedDialog === null)
            if (data.removed) {
                tryVerify(() => !AppLock.pinSet)
                tryCompare(flow.messageBar, "text", "PIN code removed")
                compare(testScope.storedFlag("biometric_enabled"), false)
                verify(!testScope.pinMatches(root.pin))
            } else {
                wait(50)
                verify(AppLock.pinSet)
                verify(testScope.pinMatches(root.pin))
                verify(!flow.messageBar.visible)
            }
        }

        function test_startOffersWhatFitsThePin_data() {
            return [
                { tag: "no PIN: set one", pinSet: false, shown: "pinSetupDialog" },
                { tag: "PIN set: manage it", pinSet: true, shown: "managePinDialog" }
            ]
        }

        function test_startOffersWhatFitsThePin(data) {
            if (data.pinSet)
                testScope.setPin(root.pin)

            flow.start()

            const dialog = shownDialog(data.shown)
            dialog.close()
            tryVerify(() => flow.openedDialog === null)
        }
    }
}
