import QtQuick
import Tamsel

// Locks the application at start while a PIN is set and again when it comes back after a while
// minimised or hidden; holds the lock gate. The guard comes first so that it has locked before
// the gate is built.
Item {
    id: observer

    objectName: "appLifecycleObserver"

    LifecycleGuard {
        window: observer.Window.window
    }
}
