import QtQuick
import Tamsel

// Shows the lock screen while the application is locked, otherwise its content. The content is
// built only while unlocked and taken down when the lock comes, so nothing of the accounts exists
// behind the lock screen.
Item {
    id: gate

    // What the gate protects; built from this each time the application is unlocked.
    property Component content
    readonly property bool locked: AppLock.locked

    objectName: "authGate"

    Loader {
        id: shown

        anchors.fill: parent
        focus: true
        sourceComponent: gate.locked ? lockScreen : gate.content
    }

    Component {
        id: lockScreen

        LockScreen {
            focus: true
        }
    }
}
