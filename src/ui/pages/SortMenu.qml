pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The sort button of the top bar and its menu of orders; the current one is checked.
IconButton {
    id: button

    objectName: "sortMenuButton"
    codePoint: Icons.sort
    iconColor: Theme.primary
    text: "Sort"
    onClicked: menu.open()

    AppMenu {
        id: menu

        objectName: "sortMenu"
        y: button.height + 8
        radius: 12
        color: Theme.surfaceContainerLow

        AppMenuHeader {
            text: "Sort by"
        }

        SortMenuItem {
            value: "manual"
            text: "Manual"
        }

        SortMenuItem {
            value: "alphabetical"
            text: "Alphabetical"
        }

        SortMenuItem {
            value: "recent"
            text: "Most Recent"
        }
    }
}
