import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tamsel

// The main screen's list as accounts and categories change under it: a new account is scrolled
// into view clear of the add button and highlighted, the list scrolls past its last card, card
// labels follow a category rename, and the chip strip turns with the wheel.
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

    Component {
        id: pageComponent

        Rectangle {
            color: "white"
        }
    }

    TestCase {
        name: "HomeList"
        when: windowShown

        property var stack
        property var screen

        function init() {
            const accounts = []
            for (let i = 0; i < 14; ++i)
                accounts.push({ id: "id" + i, name: "Account " + String(i).padStart(2, "0") })
            testScope.setAccounts(accounts)
            stack = createTemporaryObject(stackComponent, root)
            screen = stack.currentItem
            tryVerify(() => view().count === 14 && view().contentHeight > 2 * view().height)
        }

        function cleanup() {
            SortAndFilter.sortOption = SortOption.Manual
            SortAndFilter.chooseAll()
            testScope.setAccounts([])
            testScope.removeCategories()
            testScope.setDefaultCategoryLabel("Personal")
        }

        function view() {
            return findChild(screen, "homePage").list.view
        }

        // The part of the list the user sees, in window coordinates: above the add button.
        function shownTop() {
            return view().mapToItem(root, 0, 0).y
        }

        function shownBottom() {
            return findChild(screen, "addButton").mapToItem(root, 0, 0).y
        }

        function label(id) {
            const card = findChild(view(), "card-" + id)
            return card ? findChild(card, "categoryLabel").text : ""
        }

        function cardRect(id) {
            const card = findChild(view(), "card-" + id)
            if (!card)
                return null
            const topLeft = card.mapToItem(root, 0, 0)
            return { top: topLeft.y, bottom: topLeft.y + card.height }
        }

        function test_newAccountIsScrolledIntoViewAndHighlighted_data() {
            return [
                { tag: "manual order, added at the end", order: SortOption.Manual,
                  name: "Zulu", scroll: "top" },
                { tag: "alphabetical, added at the top", order: SortOption.Alphabetical,
                  name: "Aardvark", scroll: "end" },
                { tag: "alphabetical, added in the middle", order: SortOption.Alphabetical,
                  name: "Account 07a", scroll: "top" }
            ]
        }

        function test_newAccountIsScrolledIntoViewAndHighlighted(data) {
            SortAndFilter.sortOption = data.order
            const list = view()
            tryVerify(() => !list.moving)
            if (data.scroll === "end")
                list.positionViewAtEnd()
            else
                list.positionViewAtBeginning()

            testScope.addAccount({ id: "new", name: data.name })

            tryVerify(() => {
                const rect = cardRect("new")
                return rect !== null && rect.top >= shownTop() - 0.5
                       && rect.bottom <= shownBottom() + 0.5
            }, 2000, "the new card lies between the top bar and the add button")
            const row = findChild(list, "drag-new")
            tryCompare(findChild(row, "addedHighlight"), "opacity", 1, 1000)
            const rows = list.contentItem.children
            for (let i = 0; i < rows.length; ++i) {
                if (rows[i].accountId !== undefined && rows[i].accountId !== "new")
                    compare(findChild(rows[i], "addedHighlight").opacity, 0, "only the new card")
            }
            findChild(findChild(screen, "homePage").list, "highlightTimer").triggered()
            tryCompare(findChild(row, "addedHighlight"), "opacity", 0, 2000)
        }

        // Added while a category that leaves it out is chosen: all are shown, the new one in view.
        function test_accountOutsideTheChosenCategoryShowsAll() {
            testScope.addCategory("Work")
            testScope.setAccounts([{ id: "w", name: "Work account", category: "Work" },
                                   { id: "p", name: "Personal account" }])
            SortAndFilter.chooseCategory("custom_" + testScope.categories()[0].id)
            tryCompare(view(), "count", 1)
            testScope.addAccount({ id: "new", name: "Another personal one" })
            tryCompare(SortAndFilter, "selectedCategory", "")
            tryCompare(view(), "count", 3)
            tryVerify(() => {
                const rect = cardRect("new")
                return rect !== null && rect.top >= shownTop() - 0.5
                       && rect.bottom <= shownBottom() + 0.5
            }, 2000)
            tryVerify(() => findChild(findChild(view(), "drag-new"), "addedHighlight").opacity > 0.5)
        }

        // Added while another page covers the list (an import from the settings): shown on return.
        function test_accountAddedUnderAnotherPageIsShownOnReturn() {
            view().positionViewAtBeginning()
            stack.push(pageComponent)
            tryVerify(() => !stack.busy && !screen.visible)
            testScope.addAccount({ id: "new", name: "Zulu" })
            wait(50)
            stack.pop()
            tryVerify(() => {
                const rect = cardRect("new")
                return rect !== null && rect.top >= shownTop() - 0.5
                       && rect.bottom <= shownBottom() + 0.5
            }, 2000)
            tryVerify(() => findChild(findChild(view(), "drag-new"), "addedHighlight").opacity > 0.5)
        }

        // The wheel reaches the end of the list with the last card clear of the add button.
        function test_wheelScrollsTheLastCardClearOfTheAddButton_data() {
            return [{ tag: "manual order", order: SortOption.Manual },
                    { tag: "alphabetical", order: SortOption.Alphabetical }]
        }

        function test_wheelScrollsTheLastCardClearOfTheAddButton(data) {
            SortAndFilter.sortOption = data.order
            const list = view()
            const point = list.mapToItem(root, list.width / 2, list.height / 2)
            for (let i = 0; i < 40; ++i)
                mouseWheel(root, point.x, point.y, 0, -120)
            tryVerify(() => {
                const last = list.itemAtIndex(list.count - 1)
                return last && cardRect(last.accountId).bottom <= shownBottom()
            }, 2000, "the last card ends above the add button")
            tryVerify(() => !list.moving)
            // And no further than the margin.
            const endY = list.contentY
            mouseWheel(root, point.x, point.y, 0, -120)
            wait(50)
            compare(list.contentY, endY)
        }

        function test_cardLabelsFollowACategoryRename_data() {
            return [
                { tag: "custom category", category: "Work", newLabel: "Clients" },
                { tag: "default category", category: "", newLabel: "Home" }
            ]
        }

        function test_cardLabelsFollowACategoryRename(data) {
            testScope.addCategory("Work")
            testScope.setAccounts([{ id: "x", name: "X", category: data.category },
                                   { id: "y", name: "Y", category: data.category }])
            tryCompare(view(), "count", 2)
            const oldLabel = data.category.length > 0 ? data.category : "Personal"
            for (const id of ["x", "y"])
                tryVerify(() => label(id) === oldLabel)

            if (data.category.length > 0) {
                const category = testScope.categoryDetails()[0]
                CategorySettings.update(category.id, data.newLabel, category.icon,
                                        category.customIconUrl)
            } else {
                CategorySettings.updateDefaultLabel(data.newLabel)
            }

            for (const id of ["x", "y"])
                compare(label(id), data.newLabel)
        }

        function test_wheelTurnsTheChipStrip() {
            for (let i = 0; i < 10; ++i)
                testScope.addCategory("Category number " + i)
            const strip = findChild(screen, "chipStrip")
            tryVerify(() => strip.contentWidth > strip.width * 2)
            compare(strip.contentX, 0)
            mouseWheel(strip, strip.width / 2, strip.height / 2, 0, -120)
            verify(strip.contentX > 0, "the wheel turned down moves the chips left")
            const moved = strip.contentX
            mouseWheel(strip, strip.width / 2, strip.height / 2, 0, 120)
            verify(strip.contentX < moved)
            for (let i = 0; i < 100; ++i)
                mouseWheel(strip, strip.width / 2, strip.height / 2, 0, -120)
            compare(strip.contentX, strip.contentWidth - strip.width)
        }
    }
}
