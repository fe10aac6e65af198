pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// A pop-up menu in the theme's look; its items are AppMenuHeader and AppMenuItem. The toolkit
// keeps it inside the window.
T.Menu {
    id: control

    property real radius: Theme.radiusSmall
    property color color: Theme.surfaceContainer

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    // A press outside closes the menu without reaching what lies beneath.
    modal: !_stacking.covered
    margins: 0
    topPadding: 4
    bottomPadding: 4
    overlap: 0
    transformOrigin: Item.TopLeft

    delegate: AppMenuItem {}

    readonly property FocusReturn _focusReturn: FocusReturn {
        popup: control
    }
    readonly property PopupStacking _stacking: PopupStacking {
        popup: control
    }

    // Opened from the keyboard, the first entry is highlighted at once, so Enter chooses it.
    onOpened: {
        if (!_focusReturn.openedFromKeyboard)
            return
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry && entry.enabled) {
                currentIndex = i
                return
            }
        }
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        implicitWidth: {
            let widest = 0
            for (let i = 0; i < control.count; ++i)
                widest = Math.max(widest, control.itemAt(i).implicitWidth)
            return Math.max(widest, 160)
        }
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding
                                     > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
    }

    background: Rectangle {
        objectName: "menuBackground"
        radius: control.radius
        color: control.color
        border.width: 1
        border.color: Theme.withAlpha(Theme.outlineVariant, 0.6)
    }

    T.Overlay.modal: ModalScrim {
        color: "transparent"
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
        NumberAnimation { property: "scale"; from: 0.92; to: 1; duration: 120; easing.type: Easing.OutCubic }
    }

    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 80 }
    }
}
