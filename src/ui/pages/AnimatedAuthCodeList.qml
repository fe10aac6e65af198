pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The scrolling list of account cards. Reorderable, the whole card is a drag handle: pressing and
// moving lifts it at once, the other cards make way, and dropping reports the move; a click
// without movement still copies. Cards stay attached to their accounts across refreshes.
Item {
    id: list

    property alias model: view.model
    property bool reorderable: false
    // Called with (old position, new position) after a drag; the new position counts the list as
    // it stood before the card was taken out.
    property var reorderCallback: null

    signal editRequested(string accountId)
    // The card at this position takes the keyboard focus.
    signal cardFocusRequested(int index)

    readonly property ListView view: view

    // Scrolls the first of these accounts the list shows into view, clear of the add button, and
    // highlights each of them for a moment.
    function reveal(ids) {
        let first = -1
        for (const id of ids) {
            const row = AccountList.visibleRowOf(id)
            if (row >= 0 && (first < 0 || row < first))
                first = row
        }
        if (first < 0)
            return
        view.revealRow(first)
        view.highlightedIds = ids
        highlightTimer.restart()
    }

    Timer {
        id: highlightTimer

        objectName: "highlightTimer"
        interval: 1500
        onTriggered: view.highlightedIds = []
    }

    // Gives the keyboard focus to the first card; false when there is none.
    function focusFirstCard(): bool {
        if (view.count === 0)
            return false
        view.positionViewAtBeginning()
        cardFocusRequested(0)
        return true
    }

    EmptyCodesView {
        anchors.fill: parent
        // While the keyring hides the accounts, the list is not empty: the notice above says so.
        visible: view.count === 0 && !AccountList.waitingForKeyring
    }

    ListView {
        id: view

        // Where the dragged card started and where it would land; -1 when nothing is dragged.
        property int dragIndex: -1
        property int dropIndex: -1
        property real dragHeight: 0
        // Accounts just added, highlighted for a moment.
        property var highlightedIds: []
        // A drop already shows the cards where they land; animating its row move would replay it.
        readonly property bool settlingDrop: dropSettle.running

        objectName: list.reorderable ? "reorderable_list" : "normal_list"
        anchors.fill: parent
        visible: count > 0
        clip: true
        // Room below the last card, so the floating add button never hides it.
        bottomMargin: 88
        boundsBehavior: Flickable.StopAtBounds
        // Dragging a card must not scroll the list; the wheel and the scroll bar still do.
        interactive: !list.reorderable
        reuseItems: false

        AppScrollBar.vertical: AppScrollBar {}

        // Rows keep their cards through sort and filter changes; a new order slides into place.
        move: Transition {
            enabled: !view.settlingDrop
            NumberAnimation { property: "y"; duration: 220; easing.type: Easing.OutCubic }
        }
        displaced: Transition {
            enabled: !view.settlingDrop
            NumberAnimation { property: "y"; duration: 220; easing.type: Easing.OutCubic }
        }

        Timer {
            id: dropSettle
            // Long enough for the view to lay out the moved row in a later frame.
            interval: 250
        }

        WheelHandler {
            enabled: list.reorderable && !ModalLayer.active
            target: null
            onWheel: event => view.scrollBy(-event.angleDelta.y / 120 * 60)
        }

        // Within the same bounds as a flick: the margins count, so the last card can scroll clear
        // of the add button.
        function scrollBy(delta) {
            const top = originY - topMargin
            const bottom = Math.max(top, originY + contentHeight + bottomMargin - height)
            contentY = Math.max(top, Math.min(contentY + delta, bottom))
        }

        function revealRow(row) {
            positionViewAtIndex(row, ListView.Contain)
            const item = itemAtIndex(row)
            if (!item)
                return
            // Positioning leaves the bottom margin out, which the add button covers.
            const shownBottom = contentY + height - bottomMargin
            if (item.y + item.height > shownBottom)
                scrollBy(item.y + item.height - shownBottom)
        }

        // The position in the list under a content y, kept inside the list.
        function indexAtContentY(y) {
            const found = indexAt(width / 2, y)
            if (found >= 0)
                return found
            return y < originY + 1 ? 0 : count - 1
        }

        delegate: Item {
            id: row

            required property int index
            required property string accountId
            required property string name
            required property string currentCode
            required property real accountColor
            required property string categoryLabel
            required property int categoryIcon
            required property string customIconUrl
            required property int predefinedIcon
            required property int period
            required property bool secretValid

            readonly property bool dragging: drag.active && drag.pressedHere
            readonly property bool highlighted: view.highlightedIds.indexOf(accountId) >= 0
            property real scrollAtDragStart: 0
            readonly property real dragOffset: drag.translation.y + view.contentY - scrollAtDragStart
            // 0 at rest, 1 fully lifted.
            property real lift: dragging ? 1 : 0
            // How far this card steps aside for the dragged one.
            readonly property real makeWay: {
                if (view.dragIndex < 0 || dragging)
                    return 0
                if (index > view.dragIndex && index <= view.dropIndex)
                    return -view.dragHeight
                if (index < view.dragIndex && index >= view.dropIndex)
                    return view.dragHeight
                return 0
            }

            objectName: "drag-" + accountId
            width: ListView.view.width
            height: card.implicitHeight + 2 * Theme.card.verticalMargin
            z: dragging ? 10 : 0

            transform: Translate {
                y: row.dragging ? row.dragOffset : row.makeWay

                Behavior on y {
                    enabled: !row.dragging && view.dragIndex >= 0
                    NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
                }
            }

            Behavior on lift {
                NumberAnimation { duration: 200 }
            }

            DragHandler {
                id: drag

                // Whether this drag began with a press on the card. A press on a pop-up's scrim
                // closes the pop-up without reaching the card, but the moves that follow come here
                // unclaimed: such a drag moves nothing.
                property bool pressedHere: false

                // Not under a pop-up: a drag there would move a card and store a new order.
                enabled: list.reorderable && !ModalLayer.active
                target: null
                xAxis.enabled: false
                onGrabChanged: (transition, point) => {
                    // Taken at the press itself the point has not moved yet; taken later, it
                    // has travelled from a press somewhere else.
                    if (transition === PointerDevice.GrabPassive)
                        pressedHere = point.position.x === point.pressPosition.x
                                      && point.position.y === point.pressPosition.y
                }
                onActiveChanged: {
                    if (pressedHere)
                        active ? row._startDrag() : row._drop()
                }
            }

            onDragOffsetChanged: {
                if (dragging)
                    view.dropIndex = view.indexAtContentY(y + height / 2 + dragOffset)
            }

            // The arrow keys move the keyboard focus to the card above or below.
            function focusNeighbour(step: int) {
                const target = index + step
                if (target < 0 || target >= view.count)
                    return
                view.positionViewAtIndex(target, ListView.Contain)
                list.cardFocusRequested(target)
            }

            Connections {
                target: list

                function onCardFocusRequested(index: int) {
                    if (index === row.index)
                        card.forceActiveFocus(Qt.TabFocusReason)
                }
            }

            function _startDrag() {
                scrollAtDragStart = view.contentY
                view.dragHeight = height
                view.dragIndex = index
                view.dropIndex = index
            }

            function _drop() {
                const from = view.dragIndex
                const to = view.dropIndex
                view.dragIndex = -1
                view.dropIndex = -1
                if (to === from || !list.reorderCallback)
                    return
                dropSettle.restart()
                list.reorderCallback(from, to > from ? to + 1 : to)
            }

            Timer {
                // Scrolls while the dragged card is held near the top or bottom edge.
                interval: 16
                repeat: true
                running: row.dragging
                onTriggered: {
                    const top = row.y + row.dragOffset - view.contentY
                    if (top < 24)
                        view.scrollBy(-8)
                    else if (top + row.height > view.height - 24)
                        view.scrollBy(8)
                }
            }

            LiftShadow {
                anchors.fill: card
                scale: card.scale
                elevation: 8 * row.lift
            }

            AuthCodeCard {
                id: card

                x: Theme.card.horizontalMargin
                y: Theme.card.verticalMargin
                width: row.width - 2 * Theme.card.horizontalMargin
                scale: 1 + 0.05 * row.lift
                accountId: row.accountId
                name: row.name
                currentCode: row.currentCode
                accountColor: row.accountColor
                categoryLabel: row.categoryLabel
                categoryIcon: row.categoryIcon
                customIconUrl: row.customIconUrl
                predefinedIcon: row.predefinedIcon
                period: row.period
                secretValid: row.secretValid
                onEditRequested: list.editRequested(row.accountId)
                Keys.onUpPressed: row.focusNeighbour(-1)
                Keys.onDownPressed: row.focusNeighbour(1)
            }

            // Marks an account just added: a tint and outline over the card that fade away.
            Rectangle {
                objectName: "addedHighlight"
                anchors.fill: card
                scale: card.scale
                radius: Theme.radiusCard
                color: Theme.withAlpha(Theme.primary, 0.12)
                border.width: 2
                border.color: Theme.primary
                opacity: row.highlighted ? 1 : 0

                Behavior on opacity {
                    NumberAnimation { duration: 400 }
                }
            }
        }
    }
}
