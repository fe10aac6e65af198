import QtQuick
import Tamsel

// The code, or "COPIED", in the card's code font. Shown, it sits in place; hidden, it has faded
// out half its height below. Switching animates over 200 ms.
Text {
    id: label

    property bool shown: true

    y: shown ? 0 : height / 2
    opacity: shown ? 1 : 0
    font.family: "monospace"
    font.pixelSize: Theme.card.codeSize
    font.weight: 600
    font.letterSpacing: 2

    Behavior on y {
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }

    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }
}
