pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// A Material 3 basic dialog: a modal card of radius 28 over a dimmed scrim, centred in the
// window, with a headline, the content (the children) and a row of buttons at the end. Escape
// rejects it, so dismissing counts as "no". For wrapping text, give the content
// `width: availableWidth`.
T.Dialog {
    id: control

    // The buttons, in reading order; the last is the main action.
    property alias actions: actionRow.data
    property font titleFont: Theme.headlineSmall

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(Math.max(implicitWidth, 280), 560, parent ? parent.width - 48 : 560)
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    padding: 24
    topPadding: title.length > 0 ? 16 : 24
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    font: Theme.bodyMedium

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
