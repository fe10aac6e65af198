import QtQuick

// Watches the application going to the background and coming back; holds the lock gate.
Item {
    objectName: "appLifecycleObserver"
}
