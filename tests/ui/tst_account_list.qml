import QtQuick
import QtTest
import Tamsel

// The home list with many accounts: only the cards in or near view exist, and a new step updates
// the codes in the cards that are there instead of rebuilding them. Cards off the shared 30-second
// step count down their own period; a secret that does not decode shows and copies nothing.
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

        function cardOf(home, id) {
            let card = null
            tryVerify(() => (card = findChild(home, "card-" + id)) !== null, 2000, "card " + id)
            return card
        }

        function test_aCardOffTheSharedStepHasARingOfItsOwn_data() {
            return [
                { tag: "30 s: the shared bar", period: 30, ring: false },
                { tag: "60 s", period: 60, ring: true },
                { tag: "90 s", period: 90, ring: true }
            ]
        }

        function test_aCardOffTheSharedStepHasARingOfItsOwn(data) {
            testScope.setAccounts([{ id: "acc", name: "Account", period: data.period }])
            const home = createTemporaryObject(homeComponent, root)
            const card = cardOf(home, "acc")
            const ring = findChild(card, "periodRing")
            compare(ring !== null, data.ring)
            if (!data.ring)
                return
            compare(ring.period, data.period)
            const secondsText = findChild(ring, "periodRingSeconds")
            compare(Number(secondsText.text), Countdown.secondsLeft(data.period, Countdown.now))

            // The one shared tick moves every ring.
            const before = ring.secondsLeft
            testScope.setNow(testScope.now() + 10000)
            tryVerify(() => ring.secondsLeft !== before, 2000)
            compare(ring.secondsLeft, Countdown.secondsLeft(data.period, testScope.now()))
            compare(Number(secondsText.text), ring.secondsLeft)
        }

        function test_ringColoursByTheBarsThresholds_data() {
            // Seconds into a 60-second step, and the role of what is left.
            return [
                { tag: "more than half left", into: 20, role: "primary" },
                { tag: "half left", into: 30, role: "tertiary" },
                { tag: "a quarter left", into: 45, role: "error" },
                { tag: "last second", into: 59, role: "error" }
            ]
        }

        function test_ringColoursByTheBarsThresholds(data) {
            const startedAt = testScope.now()
            const stepStart = Math.floor(startedAt / 60000) * 60000 + 60000
            testScope.setNow(stepStart + data.into * 1000)
            testScope.setAccounts([{ id: "acc", name: "Account", period: 60 }])
            const home = createTemporaryObject(homeComponent, root)
            const ring = findChild(cardOf(home, "acc"), "periodRing")
            tryCompare(ring, "secondsLeft", 60 - data.into, 2000)
            compare(ring.fillColor, Theme[data.role])
            testScope.setNow(startedAt)
        }

        // What a screen reader reads for a card: its name, its code digit by digit and the seconds
        // left, taken when the card gets the focus or its code changes, never at every tick.
        function test_cardReadsItsCodeAndTheSecondsLeftWithoutEveryTick() {
            const startedAt = testScope.now()
            const stepStart = Math.floor(startedAt / 30000) * 30000 + 30000
            testScope.setNow(stepStart + 12000)
            testScope.setAccounts([{ id: "acc", name: "Account" }])
            const home = createTemporaryObject(homeComponent, root)
            const card = cardOf(home, "acc")
            const spaced = code => code.split("").join(" ")
            compare(card.Accessible.name,
                    "Account, code " + spaced(card.currentCode) + ", 18 seconds left")
            const firstCode = card.currentCode

            testScope.setNow(stepStart + 17000)
            tryCompare(Countdown, "now", stepStart + 17000, 2000)
            compare(card.Accessible.name,
                    "Account, code " + spaced(firstCode) + ", 18 seconds left")
            card.forceActiveFocus()
            compare(card.Accessible.name,
                    "Account, code " + spaced(firstCode) + ", 13 seconds left")

            testScope.setNow(stepStart + 30000)
            tryVerify(() => card.currentCode !== firstCode, 2000)
            compare(card.Accessible.name,
                    "Account, code " + spaced(card.currentCode) + ", 30 seconds left")
            testScope.setNow(startedAt)
        }

        function test_cardCategoryLabelStaysLegibleInTheAccountsColor_data() {
            return [
                { tag: "yellow is darkened on the light theme", color: 0xFFFFEB3B, dark: false,
                  moved: true },
                { tag: "indigo stays as chosen on the light theme", color: 0xFF3F51B5, dark: false,
                  moved: false },
                { tag: "indigo is lightened on the dark theme", color: 0xFF3F51B5, dark: true,
                  moved: true },
                { tag: "yellow stays as chosen on the dark theme", color: 0xFFFFEB3B, dark: true,
                  moved: false }
            ]
        }

        function test_cardCategoryLabelStaysLegibleInTheAccountsColor(data) {
            Appearance.setThemeMode(data.dark ? ThemeMode.Dark : ThemeMode.Light)
            testScope.setAccounts([{ id: "acc", name: "Account", color: data.color }])
            const home = createTemporaryObject(homeComponent, root)
            const card = cardOf(home, "acc")
            const label = findChild(card, "categoryLabel")
            tryCompare(Theme, "dark", data.dark)
            // The theme's colours fade to the new scheme first.
            tryCompare(Theme, "_progress", 1, 2000)
            compare(Qt.colorEqual(label.color, card.tint), !data.moved)
            compare(label.color, Appearance.legibleOn(card.tint, card._tintOnChip,
                                                      Theme.textContrast))
            Appearance.setThemeMode(0)
        }

        function test_anInvalidSecretShowsAndCopiesNothing() {
            testScope.setAccounts([{ id: "broken", name: "Broken", secret: "NOT BASE32!" },
                                   { id: "good", name: "Good" }])
            const home = createTemporaryObject(homeComponent, root)
            const broken = cardOf(home, "broken")
            const invalid = findChild(broken, "invalidSecretText")
            verify(invalid.visible)
            compare(invalid.text, "Invalid secret")
            compare(invalid.color, Theme.error)
            verify(!findChild(broken, "codeText").visible)
            verify(!findChild(cardOf(home, "good"), "invalidSecretText").visible)

            testScope.setClipboardText("untouched")
            mouseClick(broken, 20, broken.height - 10)
            mouseClick(findChild(broken, "copyButton"))
            compare(testScope.clipboardText(), "untouched")
            verify(!broken.copied)
            const notice = broken._invalidSecretNotice
            verify(notice)
            compare(notice.text, "This account's secret is invalid: edit it to fix")
            notice.dismiss()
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
