import QtQuick

// Shows the lock screen while the application is locked, otherwise its child.
Item {
    objectName: "authGate"
}
