pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// One glyph of the Material Icons font, by code point (the form in which icons are stored).
Text {
    id: icon

    property int codePoint: 0
    property real size: 24

    text: codePoint > 0 ? String.fromCodePoint(codePoint) : ""
    color: Theme.onSurface
    font.family: Theme.iconFont
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
