import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tamsel

// The search page: what matches for each field, the two empty states, and that it searches all
// accounts whatever category is selected.
Item {
    id: root

    width: 500
    height: 800

    Component {
        id: searchComponent

        StackView {
            anchors.fill: parent
            initialItem: Item {}
        }
    }

    Component {
        id: pageComponent

        AuthCodeSearchDelegate {}
    }

    TestCase {
        name: "Search"
        when: windowShown

        property var page

        function init() {
            testScope.addCategory("Work")
            tryVerify(() => SortAndFilter.categories.length === 2)
            testScope.setAccounts([
                { id: "gh", name: "GitHub (octo@example.com)" },
                { id: "bank", name: "My Bank", category: "Work" },
                { id: "mail", name: "Mail" }
            ])
            // The lists follow the accounts at the end of the event-loop turn.
            tryVerify(() => AccountList.all.rowCount() === 3 && /^\d{6}$/.test(codeOf("mail")))
            const stack = createTemporaryObject(searchComponent, root)
            stack.push(pageComponent, {}, StackView.Immediate)
            page = stack.currentItem
        }

        function cleanup() {
            SortAndFilter.chooseAll()
            testScope.removeCategories()
            testScope.setAccounts([])
        }

        function resultIds() {
            const model = page.results
            const ids = []
            for (let i = 0; i < model.rowCount(); ++i)
                ids.push(model.data(model.index(i, 0), Qt.UserRole + 1))
            return ids
        }

        function codeOf(id) {
            const model = AccountList.all
            for (let i = 0; i < model.rowCount(); ++i) {
                if (model.data(model.index(i, 0), Qt.UserRole + 1) === id)
                    return model.data(model.index(i, 0), Qt.UserRole + 3)
            }
            return ""
        }

        function test_startsEmptyOnAllFields() {
            compare(page.field, "all")
            compare(page.query, "")
            const prompt = findChild(page, "searchPrompt")
            verify(prompt.visible)
            compare(findChild(prompt, "hintTitle").text, "Search by all fields")
            verify(!findChild(page, "searchClearButton").visible)
        }

        function test_matchesByField_data() {
            return [
                { tag: "name, any case", field: "name", query: "GIT", expected: ["gh"] },
                { tag: "name, inside the issuer's account", field: "name", query: "octo", expected: ["gh"] },
                { tag: "only spaces match names with spaces", field: "name", query: " ", expected: ["gh", "bank"] },
                { tag: "all fields by name, other category too", field: "all", query: "bank", expected: ["bank"] },
                { tag: "code finds nothing by name", field: "code", query: "mail", expected: [] }
            ]
        }

        function test_matchesByField(data) {
            page.field = data.field
            page.query = data.query
            compare(resultIds(), data.expected)
            tryCompare(findChild(page, "searchResults"), "visible", data.expected.length > 0)
            compare(findChild(page, "searchNoResults").visible, data.expected.length === 0)
        }

        function test_searchingByCodeFindsTheCurrentCode() {
            const code = codeOf("mail")
            verify(/^\d{6}$/.test(code), "a live code")
            page.field = "code"
            page.query = code
            verify(resultIds().indexOf("mail") >= 0)
            page.field = "name"
            compare(resultIds().indexOf("mail"), -1)
        }

        function test_noResultsSaysWhatWasSearched() {
            page.field = "name"
            page.query = "Xyz"
            const empty = findChild(page, "searchNoResults")
            verify(empty.visible)
            compare(findChild(empty, "hintTitle").text, "No results found for \"Xyz\"")
            compare(findChild(empty, "hintDetail").text, "Searching in name")
        }

        function test_typingAndClearing() {
            const field = findChild(page, "searchField")
            field.forceActiveFocus()
            keyClick(Qt.Key_M)
            keyClick(Qt.Key_A)
            compare(page.query, "ma")
            compare(resultIds(), ["mail"])
            const clear = findChild(page, "searchClearButton")
            verify(clear.visible)
            mouseClick(clear)
            compare(page.query, "")
            verify(findChild(page, "searchPrompt").visible)
        }

        function test_fieldMenuChoosesTheField() {
            mouseClick(findChild(page, "searchFieldMenuButton"))
            const menu = findChild(page, "searchFieldMenu")
            tryCompare(menu, "opened", true)
            verify(findChild(menu, "field-all").highlighted)
            mouseClick(findChild(menu, "field-code"))
            compare(page.field, "code")
            compare(findChild(findChild(page, "searchPrompt"), "hintTitle").text, "Search by code")
        }

        function test_searchesAllAccountsWhateverTheCategory() {
            SortAndFilter.chooseCategory(SortAndFilter.categories[1].id)
            page.query = "m"
            compare(resultIds(), ["gh", "bank", "mail"])
        }
    }
}
