import QtQuick
import QtQuick.Layouts
import Tamsel

// A choice under the settings row that names it: segments that show the choice in use by colour
// alone, inset from the card's edges.
SegmentedButton {
    Layout.fillWidth: true
    Layout.leftMargin: 24
    Layout.rightMargin: 24
    Layout.bottomMargin: 24
    selectsOnActivation: false
    showCheckmark: false
    selectedColor: Theme.primaryContainer
    selectedContentColor: Theme.onPrimaryContainer
    unselectedColor: Theme.surfaceContainerHighest
    outlineOpacity: 0.5
}
