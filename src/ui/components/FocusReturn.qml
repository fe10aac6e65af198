import QtQuick
import QtQuick.Templates as T
import "focus_memory.js" as FocusMemory

// Gives the keyboard focus back to where it was when `popup` opened, once it has closed: Qt
// otherwise leaves it on the window, where typing and Escape reach nothing. A focus shown as a
// ring before is shown again.
QtObject {
    id: focusReturn

    required property T.Popup popup
    // Whether the focus was shown (as after Tab) where the pop-up was opened from: it was opened
    // from the keyboard.
    readonly property bool openedFromKeyboard: _shown

    property Item _before: null
    property bool _shown: false

    // Qt leaves the focus on the window's root when a pop-up closes; anywhere else, something
    // opened meanwhile has taken it.
    function _focusLeftOnWindow(item: Item): bool {
        const active = item.Window.activeFocusItem
        return !active || active === item.Window.contentItem
    }

    readonly property Connections _connections: Connections {
        target: focusReturn.popup

        function onAboutToShow() {
            const anchor = focusReturn.popup.parent
            let focused = anchor ? anchor.Window.activeFocusItem : null
            const root = anchor ? anchor.Window.contentItem : null
            if (!focused || focused === root || FocusMemory.isInsideShown(focused)) {
                // Opened from another pop-up, or after one left the focus on the window.
                const last = FocusMemory.recall()
                focusReturn._before = last.item
                focusReturn._shown = last.shown
            } else {
                focusReturn._before = focused
                focusReturn._shown = focused.visualFocus === true
                FocusMemory.remember(focused, focusReturn._shown)
            }
            FocusMemory.opened(focusReturn.popup.contentItem ? focusReturn.popup.contentItem.parent
                                                              : null)
        }

        function onClosed() {
            FocusMemory.closed(focusReturn.popup.contentItem ? focusReturn.popup.contentItem.parent
                                                              : null)
            const target = focusReturn._before
            focusReturn._before = null
            if (!target || !target.visible || !target.enabled
                    || !focusReturn._focusLeftOnWindow(target))
                return
            target.forceActiveFocus(focusReturn._shown ? Qt.TabFocusReason : Qt.PopupFocusReason)
        }
    }
}
