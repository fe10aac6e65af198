import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tamsel

// The main screen over real state: the countdown, reordering by dragging, the category chips,
// the sort menu, and the notice that never shows when the accounts were read.
Item {
    id: root

    width: 500
    height: 900

    Component {
        id: stackComponent

        StackView {
            anchors.fill: parent
            initialItem: MainScreen {}
        }
    }

    TestCase {
        name: "MainScreen"
        when: windowShown

        property var stack
        property var screen

        function init() {
            testScope.setAccounts([
                { id: "a", name: "Alpha" },
                { id: "b", name: "Bravo" },
                { id: "c", name: "Charlie" }
            ])
            stack = createTemporaryObject(stackComponent, root)
            screen = stack.currentItem
            tryVerify(() => shownIds().join(" ") === "a b c")
        }

        function cleanup() {
            testScope.setWritesFail(false)
            SortAndFilter.sortOption = SortOption.Manual
            SortAndFilter.chooseAll()
            testScope.removeCategories()
            testScope.setAccounts([])
        }

        function list() {
            return findChild(screen, "homePage").list
        }

        function shownIds() {
            const view = list().view
            const ids = []
            for (let i = 0; i < view.count; ++i) {
                const row = view.itemAtIndex(i)
                ids.push(row ? row.accountId : "")
            }
            return ids
        }

        // Presses on a card and moves it down (or up) by the given distance in small steps. The
        // points are given in the list's coordinates: the card itself moves with the pointer.
        function dragCard(id, distance) {
            const row = findChild(list(), "drag-" + id)
            verify(row, "row of " + id)
            const area = list()
            const start = row.mapToItem(area, row.width / 2, row.height / 2)
            mousePress(area, start.x, start.y)
            const steps = 12
            for (let i = 1; i <= steps; ++i)
                mouseMove(area, start.x, start.y + distance * i / steps, 10, Qt.LeftButton)
            mouseRelease(area, start.x, start.y + distance, Qt.LeftButton)
        }

        function chip(index) {
            let found = null
            tryVerify(() => {
                found = findChild(screen, index < 0 ? "chip-all"
                                                    : "chip-" + SortAndFilter.categories[index].id)
                return found !== null
            })
            return found
        }

        function test_countdownColoursBySecondsLeft_data() {
            return [
                { tag: "first second", seconds: 30, role: "primary" },
                { tag: "16 left", seconds: 16, role: "primary" },
                { tag: "15 left is half", seconds: 15, role: "tertiary" },
                { tag: "8 left", seconds: 8, role: "tertiary" },
                { tag: "7 left is a quarter or less", seconds: 7, role: "error" },
                { tag: "last second", seconds: 1, role: "error" }
            ]
        }

        function test_countdownColoursBySecondsLeft(data) {
            const stepStart = 1700000010000 - 1700000010000 % 30000
            testScope.setNow(stepStart + (30 - data.seconds) * 1000 + 400)
            const bar = findChild(screen, "masterCountdownBar")
            bar.update()
            compare(findChild(bar, "countdownSeconds").text, data.seconds + "s")
            compare(findChild(bar, "countdownFill").color, Theme[data.role])
            fuzzyCompare(findChild(bar, "countdownFill").width,
                         findChild(bar, "countdownTrack").width * data.seconds / 30, 0.5)
        }

        // The bar and the cards' rings move on the countdown's one tick.
        function test_countdownFollowsTheSharedTick() {
            const stepStart = 1700000010000 - 1700000010000 % 30000
            testScope.setNow(stepStart + 10400)
            const bar = findChild(screen, "masterCountdownBar")
            tryCompare(findChild(bar, "countdownSeconds"), "text", "20s", 2000)
            testScope.setNow(stepStart + 25400)
            tryCompare(findChild(bar, "countdownSeconds"), "text", "5s", 2000)
        }

        function test_dragReordersInManualOrder() {
            compare(list().view.objectName, "reorderable_list")
            const rowHeight = findChild(list(), "drag-a").height
            dragCard("a", rowHeight * 1.2)
            compare(testScope.ids(), ["b", "a", "c"])
            tryVerify(() => shownIds().join(" ") === "b a c", 1000)
            tryVerify(() => testScope.storedIds().join(" ") === "b a c", 2000)
        }

        function test_dragUpToTheTop() {
            const rowHeight = findChild(list(), "drag-c").height
            dragCard("c", -rowHeight * 2.2)
            compare(testScope.ids(), ["c", "a", "b"])
        }

        function test_dragReleasedWhereItBeganChangesNothing() {
            dragCard("b", 3)
            compare(testScope.ids(), ["a", "b", "c"])
            dragCard("b", 0)
            compare(testScope.ids(), ["a", "b", "c"])
        }

        function test_noDraggingInTheOtherOrders_data() {
            return [{ tag: "alphabetical", order: SortOption.Alphabetical },
                    { tag: "recent", order: SortOption.Recent }]
        }

        function test_noDraggingInTheOtherOrders(data) {
            SortAndFilter.sortOption = data.order
            tryCompare(list().view, "objectName", "normal_list")
            const before = testScope.ids()
            const row = list().view.itemAtIndex(0)
            const first = row.accountId
            dragCard(first, row.height * 1.5)
            compare(testScope.ids(), before)
        }

        function test_sortChangeMovesTheCardsItDoesNotRebuildThem() {
            testScope.setAccounts([
                { id: "z", name: "Zulu" },
                { id: "m", name: "Mike" },
                { id: "a", name: "Alpha" }
            ])
            tryVerify(() => shownIds().join(" ") === "z m a")
            const zulu = findChild(list(), "drag-z")
            const alpha = findChild(list(), "drag-a")
            SortAndFilter.sortOption = SortOption.Alphabetical
            tryVerify(() => shownIds().join(" ") === "a m z")
            verify(findChild(list(), "drag-z") === zulu, "the card of Zulu is kept")
            verify(findChild(list(), "drag-a") === alpha, "the card of Alpha is kept")
            tryVerify(() => alpha.y === 0 && zulu.y === 2 * alpha.height, 2000)
        }

        // A change the disk did not take stays announced until a later save goes through.
        function test_failedSaveIsShownUntilASaveSucceeds() {
            const notice = findChild(screen, "saveFailureNotice")
            verify(!notice.visible)
            const rowHeight = findChild(list(), "drag-a").height
            // The accounts of init() reach the file first.
            tryVerify(() => testScope.storedIds().join(" ") === "a b c", 2000)
            wait(50)
            testScope.setWritesFail(true)
            dragCard("a", rowHeight * 1.2)
            tryVerify(() => notice.visible, 2000)
            compare(findChild(notice, "loadFailureText").text,
                    "Your last change could not be saved: Cannot save: the disk is full")
            compare(testScope.ids(), ["b", "a", "c"])

            testScope.setWritesFail(false)
            wait(100) // the notice pushed the list down: let the layout settle before dragging
            dragCard("a", -rowHeight * 1.2)
            compare(testScope.ids(), ["a", "b", "c"])
            tryVerify(() => !notice.visible, 2000)
            tryVerify(() => testScope.storedIds().join(" ") === "a b c", 2000)
        }

        function test_dragInOneCategoryKeepsTheOthersInPlace() {
            testScope.addCategory("Work")
            tryVerify(() => SortAndFilter.categories.length === 2)
            testScope.setAccounts([
                { id: "w1", name: "W1", category: "Work" },
                { id: "p1", name: "P1" },
                { id: "w2", name: "W2", category: "Work" },
                { id: "p2", name: "P2" }
            ])
            // Shown as new accounts first, as they would be once added.
            tryVerify(() => shownIds().length === 4)
            wait(0)
            mouseClick(chip(1))
            tryVerify(() => shownIds().join(" ") === "w1 w2")
            dragCard("w1", findChild(list(), "drag-w1").height * 1.2)
            compare(testScope.ids(), ["p1", "w2", "w1", "p2"])
        }

        function test_clickWithoutMovementCopies() {
            const row = findChild(list(), "drag-b")
            mouseClick(row, row.width / 2, row.height / 2)
            compare(testScope.clipboardText(), row.currentCode)
            verify(findChild(row, "card-b").copied)
        }

        function test_categoryChipsFilterTheList() {
            testScope.addCategory("Work")
            tryVerify(() => SortAndFilter.categories.length === 2)
            testScope.setAccounts([
                { id: "w", name: "Work mail", category: "Work" },
                { id: "p", name: "Private mail" }
            ])
            tryVerify(() => shownIds().join(" ") === "w p")
            // Chips are looked up afresh: the strip is rebuilt when the categories change.
            const all = () => chip(-1)
            const personal = () => chip(0)
            const work = () => chip(1)
            compare(personal().text, "Personal")
            compare(work().text, "Work")
            verify(all().selected)

            mouseClick(work())
            verify(work().selected && !all().selected)
            tryVerify(() => shownIds().join(" ") === "w")

            mouseClick(work())
            verify(all().selected && !work().selected)
            tryVerify(() => shownIds().join(" ") === "w p")

            mouseClick(personal())
            tryVerify(() => shownIds().join(" ") === "p")
            mouseClick(all())
            verify(all().selected)
            mouseClick(all())
            verify(all().selected)
            tryVerify(() => shownIds().join(" ") === "w p")
        }

        function test_emptyCategoryShowsTheEmptyState() {
            testScope.addCategory("Games")
            tryVerify(() => SortAndFilter.categories.length === 2)
            mouseClick(chip(1))
            tryCompare(list().view, "count", 0)
            // The view takes its rows away when it next lays out.
            tryVerify(() => findChild(list(), "emptyCodesView").visible)
            verify(findChild(screen, "addButton").visible)
        }

        function test_sortMenuSetsTheOrder() {
            testScope.setAccounts([
                { id: "1", name: "charlie" },
                { id: "2", name: "Alpha" },
                { id: "3", name: "bravo" }
            ])
            const button = findChild(screen, "sortMenuButton")
            mouseClick(button)
            const menu = findChild(button, "sortMenu")
            tryCompare(menu, "opened", true)
            verify(findChild(menu, "sort-manual").current)
            mouseClick(findChild(menu, "sort-alphabetical"))
            compare(SortAndFilter.sortOption, SortOption.Alphabetical)
            tryCompare(list().view, "objectName", "normal_list")
            tryVerify(() => shownIds().join(" ") === "2 3 1")

            // The menu is modal: until it has faded out, it takes the clicks.
            tryCompare(menu, "visible", false)
            mouseClick(button)
            tryCompare(menu, "opened", true)
            verify(findChild(menu, "sort-alphabetical").current)
            verify(!findChild(menu, "sort-manual").current)
            mouseClick(findChild(menu, "sort-manual"))
            compare(SortAndFilter.sortOption, SortOption.Manual)
            tryVerify(() => shownIds().join(" ") === "1 2 3")
        }

        function test_searchAndSettingsOpenAsPages() {
            mouseClick(findChild(screen, "searchButton"))
            tryCompare(stack, "depth", 2)
            compare(stack.currentItem.objectName, "authCodeSearchPage")
            stack.pop(null, StackView.Immediate)
            mouseClick(findChild(screen, "settingsButton"))
            tryCompare(stack, "depth", 2)
            compare(stack.currentItem.objectName, "settingsScreen")
        }

        function test_keyboardShortcuts_data() {
            return [
                { tag: "Ctrl+F searches", key: Qt.Key_F, page: "authCodeSearchPage" },
                { tag: "Ctrl+, opens the settings", key: Qt.Key_Comma, page: "settingsScreen" }
            ]
        }

        function test_keyboardShortcuts(data) {
            keyClick(data.key, Qt.ControlModifier)
            tryCompare(stack, "depth", 2)
            compare(stack.currentItem.objectName, data.page)

            keyClick(data.key, Qt.ControlModifier)
            wait(50)
            compare(stack.depth, 2, "only the main screen answers them")
        }

        // Down enters the list, the arrows move along it, Enter copies the card with the focus.
        function test_arrowsMoveBetweenCardsAndEnterCopies() {
            testScope.setClipboardText("")
            screen.forceActiveFocus()
            keyClick(Qt.Key_Down)
            const first = findChild(list(), "card-a")
            tryVerify(() => first.activeFocus)
            verify(first.visualFocus, "the focus is shown on the card")
            verify(findChild(first, "cardFocusRing").visible)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            const last = findChild(list(), "card-c")
            verify(last.activeFocus, "Down stops at the last card")
            keyClick(Qt.Key_Up)
            const middle = findChild(list(), "card-b")
            verify(middle.activeFocus)

            keyClick(Qt.Key_Return)
            compare(testScope.clipboardText(), middle.currentCode)
            verify(middle.copied)
        }

        // A letter typed on the main screen opens the search with it; going back leaves the
        // focus where it was.
        function test_typingStartsTheSearch() {
            screen.forceActiveFocus()
            keyClick(Qt.Key_Down)
            const first = findChild(list(), "card-a")
            tryVerify(() => first.activeFocus)
            keyClick(Qt.Key_B)
            tryCompare(stack, "depth", 2)
            const search = stack.currentItem
            compare(search.objectName, "authCodeSearchPage")
            compare(search.query, "b")
            const field = findChild(search, "searchField")
            tryVerify(() => field.activeFocus)
            keyClick(Qt.Key_R)
            compare(search.query, "br", "typing goes on in the field")

            keyClick(Qt.Key_Escape)
            tryCompare(stack, "depth", 1)
            tryVerify(() => first.activeFocus, 1000, "the focus is back on the card")
        }

        // The search page keeps the keyboard after a dialog opened from it.
        function test_searchKeepsTheFocusAfterADialog() {
            screen.openSearch("")
            tryCompare(stack, "depth", 2)
            const search = stack.currentItem
            const field = findChild(search, "searchField")
            tryVerify(() => field.activeFocus)
            screen.editRequested("a")
            let dialog = null
            tryVerify(() => {
                dialog = findChild(screen, "editAuthCodeDialog")
                return dialog !== null && dialog.opened
            })
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(screen, "editAuthCodeDialog") === null, 1000, "closed")
            tryVerify(() => field.activeFocus, 1000, "the search field has the focus again")
            keyClick(Qt.Key_Escape)
            tryCompare(stack, "depth", 1)
        }

        // Ctrl+N and then Enter reach the form without the mouse.
        function test_keyboardReachesTheAddForm() {
            keyClick(Qt.Key_N, Qt.ControlModifier)
            const sheet = findChild(screen, "addAuthCodeSheet")
            tryCompare(sheet.chooser, "opened", true)
            keyClick(Qt.Key_Return)
            tryVerify(() => sheet.formSheet !== null && sheet.formSheet.opened, 2000)
            sheet.formSheet.close()
            tryCompare(sheet, "formSheet", null)
        }

        // Ctrl+V takes an account link from the clipboard into the add form.
        function test_pasteShortcutReadsTheClipboard() {
            testScope.setClipboardText("otpauth://totp/Example:alice?secret=JBSWY3DPEHPK3PXP")
            keyClick(Qt.Key_V, Qt.ControlModifier)
            const sheet = findChild(screen, "addAuthCodeSheet")
            tryVerify(() => sheet.formSheet !== null && sheet.formSheet.opened, 2000)
            const form = findChild(sheet.formSheet.contentItem, "addForm")
            compare(findChild(form, "nameField").text, "alice")
            compare(findChild(form, "issuerField").text, "Example")
            sheet.formSheet.close()
            tryCompare(sheet, "formSheet", null)
            testScope.setClipboardText("")
        }

        function test_noNoticeWhenTheAccountsWereRead() {
            verify(!findChild(screen, "loadFailureNotice").visible)
        }
    }
}
