pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The Material 3 filled button, for the main action of a screen or dialog. `color` replaces the
// primary container colour (set `contentColor` with it, e.g. error with onError).
ButtonBase {
    property color color: Theme.primary

    containerColor: color
    contentColor: Theme.onPrimary
}
