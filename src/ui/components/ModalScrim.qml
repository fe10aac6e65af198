import QtQuick
import Tamsel

// What a modal pop-up lays over the window: the dimmed scrim (transparent for menus). It exists
// while its pop-up is on screen, so it tells ModalLayer when one is.
Rectangle {
    color: Theme.withAlpha(Theme.scrim, Theme.scrimOpacity)

    Component.onCompleted: ++ModalLayer._scrims
    Component.onDestruction: --ModalLayer._scrims
}
