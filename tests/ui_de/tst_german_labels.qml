import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tamsel

// Run with LANGUAGE=de: the main screen, an account's card and the settings page speak German.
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
        name: "GermanLabels"
        when: windowShown

        property var stack

        function init() {
            stack = createTemporaryObject(stackComponent, root)
        }

        function cleanup() {
            testScope.setAccounts([])
        }

        function part(item, objectName) {
            let found = null
            tryVerify(() => (found = findChild(item, objectName)) !== null, 2000, objectName)
            return found
        }

        // Every text shown under the item.
        function texts(item) {
            const found = item.text !== undefined && item.visible ? [String(item.text)] : []
            for (let i = 0; i < item.children.length; ++i)
                found.push(...texts(item.children[i]))
            return found
        }

        function test_mainScreen() {
            const screen = stack.currentItem
            compare(part(screen, "addButton").text, "Hinzufügen")
            compare(part(screen, "settingsButton").text, "Einstellungen")
            compare(part(screen, "searchButton").text, "Suchen")
            const shown = texts(part(screen, "emptyCodesView"))
            verify(shown.includes("Noch keine Codes"), shown.join(" | "))
        }

        function test_cardReadsInGerman() {
            testScope.setAccounts([{ id: "acc", name: "Beispiel" }])
            const card = part(stack.currentItem, "card-acc")
            verify(/^Beispiel, Code( \d){6}, noch \d+ Sekunden?$/.test(card.Accessible.name),
                   card.Accessible.name.replace(/\d/g, "#"))
            compare(part(card, "copyButton").text, "Code kopieren")
        }

        function test_settingsPage() {
            testScope.setAccounts([{ id: "a", name: "Alpha" }])
            mouseClick(part(stack.currentItem, "settingsButton"))
            tryVerify(() => stack.currentItem.objectName === "settingsScreen" && !stack.busy)
            const settings = stack.currentItem
            compare(part(settings, "pinTile").text, "PIN festlegen")
            const shown = texts(settings)
            for (const text of ["Sicherheit", "Darstellung", "Dunkler Modus", "Akzentfarbe",
                                "Kartenabstand", "Hell", "Automatisch", "Dunkel"])
                verify(shown.includes(text), text + " in " + shown.join(" | "))
        }
    }
}
