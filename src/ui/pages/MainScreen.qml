import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tamsel

// The working screen: the top bar with search, sort and settings, the category chips, and the
// home page with its countdown and accounts. The add button floats over the bottom of the list.
Rectangle {
    id: screen

    // The page stack this screen is the first page of; search and settings open over it.
    readonly property StackView stack: StackView.view

    // The add button and a card's "Edit" (on this screen or the search page) open the form.
    signal addRequested
    signal editRequested(string accountId)

    // `text` starts the query, as when a letter typed on this screen opens the search.
    function openSearch(text: string) {
        // Started by typing, the page is there at once, so the next keys reach its field.
        _openPage(searchPage, { query: text }, text.length > 0 ? StackView.Immediate
                                                               : StackView.PushTransition)
    }

    function openSettings() {
        _openPage(settingsScreen, {}, StackView.PushTransition)
    }

    // Notes where the keyboard focus is before the page takes it, to give it back later.
    function _openPage(page: Component, properties: var, operation: int) {
        if (!stack)
            return
        const focused = Window.activeFocusItem
        _focusBeforePage = focused
        _focusBeforePageShown = focused !== null && focused.visualFocus === true
        stack.push(page, properties, operation)
    }

    objectName: "mainScreen"
    color: Theme.background
    focus: true

    // Typing on this screen, wherever the focus is, searches for what is typed.
    Keys.onPressed: event => {
        const others = Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier
        if ((event.modifiers & others) || event.text.length !== 1 || !/\S/.test(event.text)
                || event.text.charCodeAt(0) < 32 || screen.StackView.status !== StackView.Active)
            return
        openSearch(event.text)
        event.accepted = true
    }
    // Down from anywhere outside the list enters it at the first card.
    Keys.onDownPressed: event => event.accepted = home.list.focusFirstCard()

    // Where the keyboard focus was when a page opened over this screen, to go back to.
    property Item _focusBeforePage: null
    property bool _focusBeforePageShown: false
    StackView.onActivated: {
        const before = _focusBeforePage
        _focusBeforePage = null
        if (before && before.visible)
            before.forceActiveFocus(_focusBeforePageShown ? Qt.TabFocusReason : Qt.OtherFocusReason)
        else
            forceActiveFocus()
    }

    onAddRequested: addSheet.open()
    onEditRequested: accountId => {
        const dialog = editDialog.createObject(screen, { accountId: accountId })
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopBar {
            Layout.fillWidth: true
            //: The program's name.
            title: qsTr("Tamsel")
            color: Theme.surfaceContainerLow
            actions: [
                IconButton {
                    objectName: "searchButton"
                    codePoint: Icons.search
                    iconColor: Theme.topBarForeground
                    text: qsTr("Search")
                    onClicked: screen.openSearch("")
                },
                SortMenu {},
                IconButton {
                    objectName: "settingsButton"
                    codePoint: Icons.settings
                    iconColor: Theme.topBarForeground
                    text: qsTr("Settings")
                    onClicked: screen.openSettings()
                },
                Item {
                    width: 8
                    height: 1
                }
            ]
        }

        CategoryFilterBar {
            Layout.fillWidth: true
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.withAlpha(Theme.outlineVariant, 0.5)
        }

        LoadFailureNotice {
            objectName: "keyringNotice"
            Layout.fillWidth: true
            message: AccountList.waitingForKeyring
                     ? qsTr("Waiting for your keyring: unlock it to see your accounts")
                     : ""
            actionText: qsTr("Try again")
            onActionTriggered: AccountList.retryKeyring()
        }

        LoadFailureNotice {
            Layout.fillWidth: true
            message: AccountList.loadFailure
            actionText: AccountList.canRestore ? qsTr("Restore") : ""
            onActionTriggered: AccountList.restoreSetAside()
        }

        LoadFailureNotice {
            objectName: "saveFailureNotice"
            Layout.fillWidth: true
            message: SaveStatus.failure.length > 0
                     ? qsTr("Your last change could not be saved: %1").arg(SaveStatus.failure)
                     : ""
        }

        HomePage {
            id: home

            Layout.fillWidth: true
            Layout.fillHeight: true
            onEditRequested: accountId => screen.editRequested(accountId)
        }
    }

    FloatingActionButton {
        objectName: "addButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        text: qsTr("Add")
        // Nothing can be stored while the stored accounts wait for their key.
        visible: !AccountList.waitingForKeyring
        onClicked: screen.addRequested()
    }

    AddAuthCodeSheet {
        id: addSheet
    }

    // A picture file dropped on the window is read as "From Image" reads it.
    DropArea {
        objectName: "imageDropArea"
        anchors.fill: parent
        enabled: screen.StackView.status === StackView.Active && !AccountList.waitingForKeyring
        onDropped: drop => {
            if (!drop.hasUrls || drop.urls.length === 0)
                return
            AccountIntake.readImageFile(drop.urls[0])
            drop.accept(Qt.CopyAction)
        }
    }

    // The global shortcut or a start with --search: a fresh search over this screen, whatever
    // page was open. Asked for while the lock screen was up, it opens once this screen is built.
    function _openQuickSearch() {
        if (!screen.stack || !QuickAccess.takeSearchRequest())
            return
        screen.stack.pop(null, StackView.Immediate)
        screen._openPage(searchPage, { query: "", quickAccess: true }, StackView.Immediate)
    }

    Component.onCompleted: Qt.callLater(_openQuickSearch)

    Connections {
        target: QuickAccess

        function onSearchRequested() {
            screen._openQuickSearch()
        }
    }

    // The keyboard's ways to the same places, while this screen is the one shown.
    Shortcut {
        sequence: StandardKey.New
        enabled: screen.StackView.status === StackView.Active && !AccountList.waitingForKeyring
        onActivated: screen.addRequested()
    }

    Shortcut {
        sequence: StandardKey.Find
        enabled: screen.StackView.status === StackView.Active
        onActivated: screen.openSearch("")
    }

    // A text field with the focus takes its own paste first.
    Shortcut {
        sequences: [StandardKey.Paste]
        enabled: screen.StackView.status === StackView.Active
        onActivated: AccountIntake.readClipboard()
    }

    Shortcut {
        sequence: "Ctrl+,"
        enabled: screen.StackView.status === StackView.Active
        onActivated: screen.openSettings()
    }

    Component {
        id: editDialog

        EditAuthCodeDialog {}
    }

    Component {
        id: searchPage

        AuthCodeSearchDelegate {
            onEditRequested: accountId => screen.editRequested(accountId)
        }
    }

    Component {
        id: settingsScreen

        SettingsScreen {}
    }
}
