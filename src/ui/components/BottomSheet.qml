pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// A Material 3 modal bottom sheet on the desktop: a modal pop-up along the bottom of the window,
// over a scrim, with rounded top corners. It fits its content, or with `heightFraction` set it
// takes that part of the window's height; `resizeBy()` moves that fraction within its bounds,
// which is what dragging the sheet's handle does. A click on the scrim or Escape closes it.
// Assistive tools see a dialog, announced with its `title`.
T.Dialog {
    id: sheet

    // Part of the window's height; 0 fits the content.
    property real heightFraction: 0
    property real minimumFraction: 0.5
    property real maximumFraction: 0.95

    // Slides the sheet in and out; 1 is fully shown.
    property real _shown: 1

    // Changes the height by `dy` logical pixels (up is negative, as a drag reports it).
    function resizeBy(startFraction: real, dy: real) {
        const available = parent ? parent.height : 0
        if (available <= 0)
            return
        heightFraction = Math.max(minimumFraction,
                                  Math.min(maximumFraction, startFraction - dy / available))
    }

    parent: T.Overlay.overlay
    width: parent ? Math.min(parent.width, 640) : 360
    height: !parent ? implicitHeight
          : heightFraction > 0 ? parent.height * heightFraction
          : Math.min(implicitHeight, parent.height * 0.95)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height * _shown : 0
    implicitWidth: 360
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 0
    modal: !_stacking.covered
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    readonly property FocusReturn _focusReturn: FocusReturn {
        popup: sheet
    }
    readonly property PopupStacking _stacking: PopupStacking {
        popup: sheet
    }

    background: Rectangle {
        objectName: "sheetBackground"
        radius: Theme.radiusDialog
        color: Theme.surfaceContainerLow

        // Square bottom corners: only the top ones are rounded.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    T.Overlay.modal: ModalScrim {}

    enter: Transition {
        NumberAnimation { property: "_shown"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }

    exit: Transition {
        NumberAnimation { property: "_shown"; from: 1; to: 0; duration: 150; easing.type: Easing.InCubic }
    }
}
