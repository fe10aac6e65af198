pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The sort button of the top bar and its menu of orders; the current one is checked.
IconButton {
    id: button

    objectName: "sortMenuButton"
    codePoint: Icons.sort
    iconColor: Theme.primary
    text: qsTr("Sort")
    onClicked: menu.open()

    AppMenu {
        id: menu

        objectName: "sortMenu"
        y: button.height + 8
        radius: 12
        color: Theme.surfaceContainerLow

        AppMenuHeader {
            text: qsTr("Sort by")
        }

        SortMenuItem {
            value: SortOption.Manual
            name: "manual"
            //: Sort order: the order the user arranged by dragging.
            text: qsTr("Manual")
        }

        SortMenuItem {
            value: SortOption.Alphabetical
            name: "alphabetical"
            text: qsTr("Alphabetical")
        }

        SortMenuItem {
            value: SortOption.Recent
            name: "recent"
            text: qsTr("Most Recent")
        }
    }
}
