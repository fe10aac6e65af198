import QtQuick
import Tamsel

// One order in the sort menu: checked when it is the current one.
AppMenuItem {
    required property string value
    readonly property bool current: SortAndFilter.sortOption === value

    objectName: "sort-" + value
    leadingSpace: true
    iconCodePoint: current ? Icons.check : 0
    iconSize: 18
    textColor: current ? Theme.primary : Theme.onSurface
    onTriggered: SortAndFilter.sortOption = value
}
