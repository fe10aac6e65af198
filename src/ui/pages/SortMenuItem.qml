import QtQuick
import Tamsel

// One order in the sort menu: checked when it is the current one.
AppMenuItem {
    required property int value
    // Names the item for tests and tools: "sort-manual", "sort-alphabetical", "sort-recent".
    required property string name
    readonly property bool current: SortAndFilter.sortOption === value

    objectName: "sort-" + name
    leadingSpace: true
    iconCodePoint: current ? Icons.check : 0
    iconSize: 18
    textColor: current ? Theme.primary : Theme.onSurface
    onTriggered: SortAndFilter.sortOption = value
}
