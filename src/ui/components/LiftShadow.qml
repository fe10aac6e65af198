pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The soft shadow under a lifted card, drawn as a few widening translucent outlines so it needs
// no graphics effect and shows with every renderer. `elevation` 0 draws nothing.
Item {
    id: shadow

    property real elevation: 0
    property real radius: Theme.radiusCard
    property color color: Theme.withAlpha(Theme.shadow, 0.5)

    visible: elevation > 0

    Repeater {
        model: 4

        Rectangle {
            required property int index

            readonly property real spread: shadow.elevation * (index + 1) / 4

            x: -spread
            y: -spread + shadow.elevation / 2
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: shadow.radius + spread
            color: Theme.withAlpha(shadow.color, shadow.color.a * 0.22 * (1 - index / 4))
        }
    }
}
