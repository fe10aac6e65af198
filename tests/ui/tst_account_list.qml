import QtQuick
import QtTest
import Tamsel

// The home list with many accounts: only the cards in or near view exist, and a new step updates
// the codes in the cards that are there instead of rebuilding them.
Item {
    id: root

    width: 500
    height: 800

    Component {
        id: homeComponent

        HomePage {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "AccountList"
        when: windowShown

        function cleanup() {
            testScope.setAccounts([])
        }

        function test_aThousandAccountsBuildOnlyTheCardsInView() {
            const accounts = []
            for (let i = 0; i < 1000; ++i)
                accounts.push({ id: "id" + i, name: "Account " + i })
            testScope.setAccounts(accounts)
            const home = createTemporaryObject(homeComponent, root)
            const view = home.list.view
            tryCompare(view, "count", 1000)

            let built = 0
            for (let i = 0; i < view.count; ++i) {
                if (view.itemAtIndex(i))
                    ++built
            }
            verify(built > 0 && built < 40, built + " cards built")

            const first = view.itemAtIndex(0)
            const code = findChild(first, "codeText").text
            testScope.setNow(testScope.now() + 30000)
            tryVerify(() => findChild(first, "codeText").text !== code)
            verify(view.itemAtIndex(0) === first, "the first card was kept")
        }
    }
}
