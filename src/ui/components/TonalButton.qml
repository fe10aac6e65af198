pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The Material 3 filled tonal button, for a secondary action that still needs weight.
ButtonBase {
    containerColor: Theme.secondaryContainer
    contentColor: Theme.onSecondaryContainer
}
