import QtQuick
import QtQuick.Layouts
import Tamsel

// The countdown above the accounts of the selected category in the chosen order. A new order or
// category brings a fresh list, scrolled to the top.
ColumnLayout {
    id: page

    // The list on screen now.
    readonly property AnimatedAuthCodeList list: listLoader.item
    readonly property string listKey: SortAndFilter.sortOption + "/" + SortAndFilter.selectedCategory

    signal editRequested(string accountId)

    objectName: "homePage"
    spacing: 0

    onListKeyChanged: {
        listLoader.active = false
        listLoader.active = true
    }

    MasterCountdownBar {
        Layout.fillWidth: true
    }

    Loader {
        id: listLoader

        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: AnimatedAuthCodeList {
            readonly property bool manual: SortAndFilter.sortOption === "manual"

            model: AccountList.visible
            reorderable: manual
            reorderCallback: manual ? (from, to) => AccountList.moveVisible(from, to) : null
            onEditRequested: accountId => page.editRequested(accountId)
        }
    }
}
