pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The Material 3 text button, for the least prominent actions such as "Cancel" in a dialog.
ButtonBase {
    leftPadding: 12
    rightPadding: iconCodePoint > 0 ? 16 : 12
    containerColor: "transparent"
    contentColor: Theme.primary
}
