pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// One entry of an AppMenu: an optional leading glyph, then the text. `leadingSpace` keeps the
// glyph's width even without a glyph, so marked and unmarked entries line up.
T.MenuItem {
    id: control

    // A Material Icons code point; 0 shows none.
    property int iconCodePoint: 0
    property real iconSize: 20
    property color iconColor: Theme.primary
    property color textColor: Theme.onSurface
    property bool leadingSpace: iconCodePoint > 0

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 44
    leftPadding: 16
    rightPadding: 24
    spacing: 12
    font: Theme.bodyLarge
    hoverEnabled: true

    contentItem: Row {
        spacing: control.leadingSpace ? control.spacing : 0

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: control.leadingSpace ? control.iconSize : 0
            visible: control.leadingSpace
            codePoint: control.iconCodePoint
            size: control.iconSize
            color: control.iconColor
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.textColor
        }
    }

    background: Rectangle {
        color: control.textColor
        opacity: control.enabled ? Theme.stateLayerOpacity(control)
                                   + (control.highlighted && !control.hovered ? Theme.focusOpacity : 0)
                                 : 0
    }
}
