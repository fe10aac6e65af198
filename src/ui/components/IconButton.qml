pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// The Material 3 standard icon button: one glyph in a 40 x 40 circle. `text` names the action
// for the tooltip and for screen readers.
T.AbstractButton {
    id: control

    // A Material Icons code point.
    property int codePoint: 0
    property color iconColor: Theme.onSurfaceVariant

    // Set by a press until the pointer leaves: the tooltip would cover the menu or dialog the
    // button opened.
    property bool _toolTipDismissed: false

    implicitWidth: 40
    implicitHeight: 40
    padding: 8
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    onPressedChanged: {
        if (pressed)
            _toolTipDismissed = true
    }
    onHoveredChanged: {
        if (!hovered)
            _toolTipDismissed = false
    }

    contentItem: MaterialIcon {
        codePoint: control.codePoint
        size: 24
        color: control.enabled ? control.iconColor
                               : Theme.withAlpha(Theme.onSurface, Theme.disabledContentOpacity)
    }

    background: Rectangle {
        implicitWidth: 40
        implicitHeight: 40
        radius: width / 2
        color: control.iconColor
        opacity: Theme.stateLayerOpacity(control)
    }

    T.ToolTip {
        id: toolTip

        objectName: "iconButtonToolTip"
        x: (control.width - width) / 2
        y: control.height + 4
        margins: 4
        delay: 600
        visible: control.hovered && !control._toolTipDismissed && control.text.length > 0
        text: control.text
        padding: 8
        topPadding: 4
        bottomPadding: 4
        implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

        contentItem: Text {
            text: toolTip.text
            font: Theme.bodySmall
            color: Theme.inverseOnSurface
        }

        background: Rectangle {
            implicitHeight: 24
            radius: Theme.radiusExtraSmall
            color: Theme.inverseSurface
        }
    }
}
