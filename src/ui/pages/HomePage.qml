import QtQuick
import QtQuick.Layouts
import Tamsel

// The countdown above the accounts of the selected category in the chosen order. The one list
// follows every new order or category in place (its cards stay with their accounts) and goes back
// to the top.
ColumnLayout {
    id: page

    // The list on screen.
    readonly property AnimatedAuthCodeList list: accounts
    readonly property string listKey: SortAndFilter.sortOption + "/" + SortAndFilter.selectedCategory

    signal editRequested(string accountId)

    objectName: "homePage"
    spacing: 0

    // Accounts just added, shown to the user once this page is on screen: a page over it (the
    // settings that imported them) leaves them for its return.
    property var _addedIds: []

    function _showAdded() {
        if (!visible || _addedIds.length === 0)
            return
        const ids = _addedIds
        _addedIds = []
        // An account the chosen category leaves out would be added out of sight: all are shown,
        // and the list has filtered again by the next turn.
        if (SortAndFilter.selectedCategory !== "" && ids.some(id => AccountList.visibleRowOf(id) < 0)) {
            SortAndFilter.chooseAll()
            Qt.callLater(accounts.reveal, ids)
            return
        }
        accounts.reveal(ids)
    }

    onListKeyChanged: accounts.view.positionViewAtBeginning()
    onVisibleChanged: Qt.callLater(_showAdded)

    Connections {
        target: AccountList

        function onAccountsAdded(ids) {
            page._addedIds = page._addedIds.concat(ids)
            // Once the list has laid out its new rows.
            Qt.callLater(page._showAdded)
        }
    }

    MasterCountdownBar {
        Layout.fillWidth: true
    }

    AnimatedAuthCodeList {
        id: accounts

        readonly property bool manual: SortAndFilter.sortOption === SortOption.Manual

        Layout.fillWidth: true
        Layout.fillHeight: true
        model: AccountList.visible
        reorderable: manual
        reorderCallback: manual ? (from, to) => AccountList.moveVisible(from, to) : null
        onEditRequested: accountId => page.editRequested(accountId)
    }
}
