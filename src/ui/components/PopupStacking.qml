import QtQuick
import QtQuick.Templates as T

// Tells ModalLayer when `popup` comes and goes, and whether another pop-up covers it: the pop-up
// is modal only while it is the topmost (`modal: !stacking.covered`).
QtObject {
    id: stacking

    required property T.Popup popup
    readonly property bool covered: ModalLayer.isCovered(popup)

    readonly property Connections _connections: Connections {
        target: stacking.popup

        function onAboutToShow() {
            ModalLayer.push(stacking.popup)
        }

        function onAboutToHide() {
            ModalLayer.remove(stacking.popup)
        }
    }

    Component.onDestruction: ModalLayer.remove(popup)
}
