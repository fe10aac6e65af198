import QtQuick

// Keeps the keyboard focus in view: when it moves to a part of the flickable's content that is
// out of sight, the content scrolls just enough to show it, with a little room around.
QtObject {
    id: follower

    required property Flickable flickable
    property real room: 8

    readonly property Item focusedItem: flickable ? flickable.Window.activeFocusItem : null

    function reveal(item: Item) {
        const view = flickable
        if (!item || !view || view.height <= 0)
            return
        let ancestor = item
        while (ancestor && ancestor !== view.contentItem)
            ancestor = ancestor.parent
        if (!ancestor)
            return
        const area = item.mapToItem(view.contentItem, 0, 0, item.width, item.height)
        const lowest = Math.max(view.originY, view.originY + view.contentHeight - view.height)
        if (area.y - room < view.contentY)
            view.contentY = Math.max(view.originY, area.y - room)
        else if (area.y + area.height + room > view.contentY + view.height)
            view.contentY = Math.min(lowest, area.y + area.height + room - view.height)
    }

    onFocusedItemChanged: reveal(focusedItem)
}
