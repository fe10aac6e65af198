import QtQuick
import QtTest
import Tamsel

// The lock chain: with a PIN the application opens on the lock screen and builds nothing of the
// accounts until the right PIN is given; a wrong one says so and lets the user try again at once.
// PINs are compared with verify(), so a failure never prints one.
Item {
    id: root

    width: 500
    height: 900

    readonly property string pin: "2468"
    // How many main screens the chain below has built.
    property int mainScreensMade: 0

    Component {
        id: app

        TwoFactorAuthApp {
            anchors.fill: parent
        }
    }

    // The chain as the root builds it, with a main screen that counts its making.
    Component {
        id: countingChain

        AppLifecycleObserver {
            anchors.fill: parent

            AuthGate {
                anchors.fill: parent
                content: Component {
                    MainScreen {
                        Component.onCompleted: root.mainScreensMade++
                    }
                }
            }
        }
    }

    TestCase {
        id: testCase

        name: "LockScreen"
        when: windowShown

        function init() {
            root.mainScreensMade = 0
        }

        function cleanup() {
            testScope.clearPin()
        }

        function startLocked() {
            testScope.setPin(root.pin)
            const shown = createTemporaryObject(app, root)
            tryVerify(() => findChild(shown, "lockScreen") !== null)
            return shown
        }

        function pinField(shown) {
            return findChild(shown, "pinField")
        }

        function typeText(text) {
            for (const character of text)
                keyClick(character)
        }

        function submit(shown, how) {
            if (how === "button")
                mouseClick(findChild(shown, "unlockButton"))
            else
                keyClick(Qt.Key_Return)
        }

        function test_startsOnTheLockScreenOnlyWithAPin_data() {
            return [
                { tag: "PIN set", pinSet: true, lockShown: true, mainScreensMade: 0 },
                { tag: "no PIN", pinSet: false, lockShown: false, mainScreensMade: 1 }
            ]
        }

        function test_startsOnTheLockScreenOnlyWithAPin(data) {
            if (data.pinSet)
                testScope.setPin(root.pin)

            const chain = createTemporaryObject(countingChain, root)

            compare(findChild(chain, "lockScreen") !== null, data.lockShown)
            compare(findChild(chain, "mainScreen") !== null, !data.lockShown)
            compare(root.mainScreensMade, data.mainScreensMade)
            compare(testScope.isLocked(), data.pinSet)
        }

        function test_theRootOpensOnTheLockScreen() {
            const shown = startLocked()

            verify(findChild(shown, "mainScreen") === null)
            verify(findChild(shown, "pageStack") === null)
            compare(findChild(shown, "pinFieldLabel").text, "Enter PIN")
            compare(findChild(shown, "unlockButton").text, "Unlock")
            // Typing goes to the PIN at once.
            tryVerify(() => pinField(shown).input.activeFocus)
        }

        function test_aWrongPinKeepsTheLock_data() {
            return [
                { tag: "wrong PIN, by the button", typed: "1357", how: "button" },
                { tag: "wrong PIN, by Enter", typed: "1357", how: "enter" },
                { tag: "the right PIN and one more digit", typed: "24680", how: "button" },
                { tag: "the first digits of the right PIN", typed: "246", how: "enter" },
                { tag: "empty field", typed: "", how: "button" }
            ]
        }

        function test_aWrongPinKeepsTheLock(data) {
            const shown = startLocked()
            tryVerify(() => pinField(shown).input.activeFocus)
            typeText(data.typed)
            verify(pinField(shown).text === data.typed)

            submit(shown, data.how)

            const field = pinField(shown)
            // The PIN is checked off the interface thread: the answer comes a moment later.
            tryCompare(findChild(field, "errorText"), "text", "Incorrect PIN")
            verify(findChild(field, "errorText").visible)
            compare(field.text, "")
            verify(field.input.activeFocus)
            verify(testScope.isLocked())
            verify(findChild(shown, "mainScreen") === null)

            // The user may try again at once.
            typeText(root.pin)
            submit(shown, data.how)
            tryVerify(() => findChild(shown, "mainScreen") !== null)
        }

        function unlocked() {
            const shown = startLocked()
            tryVerify(() => pinField(shown).input.activeFocus)
            typeText(root.pin)
            submit(shown, "enter")
            tryVerify(() => findChild(shown, "mainScreen") !== null)
            return shown
        }

        // The window is minimised and shown again with the state's clock moved in between.
        function test_comingBackAfterASecondLocksAtOnce_data() {
            return [
                { tag: "away 0.9 s", awayMs: 900, locked: false },
                { tag: "away 1 s", awayMs: 1000, locked: true }
            ]
        }

        function test_comingBackAfterASecondLocksAtOnce(data) {
            const shown = unlocked()
            const window = root.Window.window
            const start = testScope.now()

            window.showMinimized()
            tryCompare(window, "visibility", Window.Minimized)
            testScope.setNow(start + data.awayMs)
            window.showNormal()
            window.requestActivate()
            tryCompare(window, "active", true)
            testScope.setNow(start)

            compare(testScope.isLocked(), data.locked)
            compare(findChild(shown, "lockScreen") !== null, data.locked)
            tryVerify(() => (findChild(shown, "mainScreen") === null) === data.locked)
        }

        // Tab moves the focus off the field; the digits typed then still go into it.
        function test_digitsReachTheFieldAfterTab() {
            const shown = startLocked()
            tryVerify(() => pinField(shown).input.activeFocus)
            // The screen asks for the field's focus once more right after it is placed.
            wait(50)
            keyClick(Qt.Key_Tab)
            verify(!pinField(shown).input.activeFocus, "Tab leaves the field")
            typeText(root.pin)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(shown, "mainScreen") !== null)
            verify(!testScope.isLocked())
        }

        function test_theRightPinShowsTheMainScreen_data() {
            return [
                { tag: "by the button", how: "button" },
                { tag: "by Enter", how: "enter" }
            ]
        }

        function test_theRightPinShowsTheMainScreen(data) {
            const shown = startLocked()
            tryVerify(() => pinField(shown).input.activeFocus)
            typeText(root.pin)

            submit(shown, data.how)

            tryVerify(() => findChild(shown, "mainScreen") !== null)
            verify(findChild(shown, "pageStack") !== null)
            tryVerify(() => findChild(shown, "lockScreen") === null)
            verify(!testScope.isLocked())
        }
    }
}
