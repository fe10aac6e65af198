pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// A Material 3 basic dialog: a modal card of radius 28 over a dimmed scrim, centred in the
// window, with a headline, the content (the children) and a row of buttons at the end. For
// wrapping text, give the content `width: availableWidth`.
//
// Size: the dialog is never taller than the window less a margin; content taller than that
// scrolls between the headline and the buttons, and follows the keyboard focus.
//
// Dismissing, one rule a user can learn: every dialog closes through its own buttons, and with
// Escape, which rejects it, so dismissing counts as "no". Only an informational dialog, whose
// closing loses nothing, also closes with a tap outside it. A dialog whose question has no safe
// default answer closes through its buttons only, and while a dialog is busy (saving, reading)
// nothing closes it but the work's end. When it closes, the keyboard focus goes back to where
// it was before it opened.
T.Dialog {
    id: control

    enum Kind {
        // Asks before something happens, or collects input: Escape or a button.
        Question,
        // Tells something: Escape, a button or a tap outside.
        Information,
        // Must be answered by one of its buttons.
        Decision
    }

    // The buttons, in reading order; the last is the main action.
    property alias actions: actionRow.data
    property font titleFont: Theme.headlineSmall
    property int kind: DialogFrame.Question
    // Set while the dialog's work runs; it cannot be closed meanwhile.
    property bool busy: false
    // The content, laid out in the scrolling area.
    default property alias body: bodyItem.data
    // False for content that scrolls itself, such as a grid in its own flickable: it is given
    // the height between the headline and the buttons instead.
    property bool scrollsContent: true
    // Room kept between the dialog and the window's top and bottom edges.
    readonly property real windowMargin: 24

    // Scrolls the content so that `item`, a part of it, is in view.
    function reveal(item: Item) {
        scroll.follower.reveal(item)
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(Math.max(implicitWidth, 280), 560, parent ? parent.width - 48 : 560)
    height: Math.min(implicitHeight, parent ? parent.height - 2 * windowMargin : implicitHeight)
    contentWidth: bodyItem.implicitWidth
    contentHeight: bodyItem.implicitHeight
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    padding: 24
    topPadding: title.length > 0 ? 16 : 24
    modal: !_stacking.covered
    focus: true
    closePolicy: busy || kind === DialogFrame.Decision ? T.Popup.NoAutoClose
               : kind === DialogFrame.Information
                 ? T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
                 : T.Popup.CloseOnEscape
    font: Theme.bodyMedium

    onAboutToShow: scroll.contentY = 0

    readonly property FocusReturn _focusReturn: FocusReturn {
        popup: control
    }
    readonly property PopupStacking _stacking: PopupStacking {
        popup: control
    }

    contentItem: Flickable {
        id: scroll

        objectName: "dialogScroll"
        implicitWidth: bodyItem.implicitWidth
        implicitHeight: bodyItem.implicitHeight
        contentWidth: width
        contentHeight: control.scrollsContent ? bodyItem.implicitHeight : height
        // Only what does not fit scrolls; clipping otherwise would cut the floating labels.
        clip: contentHeight > height + 0.5
        interactive: clip
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: AppScrollBar {}

        readonly property ScrollToFocus follower: ScrollToFocus {
            flickable: scroll
        }

        Item {
            id: bodyItem

            objectName: "dialogBody"
            width: scroll.width
            height: control.scrollsContent ? implicitHeight : scroll.height
            // As tall as the content asks; a part whose height follows the dialog's would loop.
            implicitWidth: {
                let widest = 0
                for (let i = 0; i < children.length; ++i)
                    widest = Math.max(widest, children[i].implicitWidth)
                return widest
            }
            implicitHeight: {
                let lowest = 0
                for (let i = 0; i < children.length; ++i) {
                    const part = children[i]
                    if (part.visible)
                        lowest = Math.max(lowest, part.y + part.implicitHeight)
                }
                return lowest
            }
        }
    }

    background: Rectangle {
        objectName: "dialogBackground"
        radius: Theme.radiusDialog
        color: Theme.surfaceContainerHigh
    }

    header: Item {
        visible: control.title.length > 0
        implicitWidth: visible ? titleText.implicitWidth : 0
        implicitHeight: visible ? titleText.implicitHeight : 0

        Text {
            id: titleText

            objectName: "dialogTitle"
            width: parent.width
            text: control.title
            font: control.titleFont
            color: Theme.onSurface
            wrapMode: Text.Wrap
            leftPadding: 24
            rightPadding: 24
            topPadding: 24
        }
    }

    footer: Item {
        visible: actionRow.children.length > 0
        implicitWidth: visible ? actionRow.implicitWidth + 48 : 0
        implicitHeight: visible ? actionRow.implicitHeight + 24 : 0

        Row {
            id: actionRow

            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 8
        }
    }

    T.Overlay.modal: ModalScrim {}

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        NumberAnimation { property: "scale"; from: 0.9; to: 1; duration: 150; easing.type: Easing.OutCubic }
    }

    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
    }
}
