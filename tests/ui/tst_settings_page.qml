import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tamsel

// The settings screen as the main screen opens it: rows that follow the PIN, the theme and
// density selectors, the accent colour, the category rows that filter the home page, the
// introduction again, the window reset, and the keyboard.
Item {
    id: root

    width: 500
    height: 900

    readonly property string pin: "2468"

    Component {
        id: stackComponent

        StackView {
            anchors.fill: parent
            initialItem: MainScreen {}
        }
    }

    TestCase {
        id: testCase

        name: "SettingsPage"
        when: windowShown

        property var stack
        property var settings

        function init() {
            testScope.setAccounts([{ id: "a", name: "Alpha" }])
            stack = createTemporaryObject(stackComponent, root)
            mouseClick(findChild(stack.currentItem, "settingsButton"))
            tryVerify(() => stack.currentItem.objectName === "settingsScreen" && !stack.busy)
            settings = stack.currentItem
            waitForItemPolished(settings)
        }

        function cleanup() {
            testScope.setWritesFail(false)
            testScope.clearPin()
            Appearance.setThemeMode(0)
            Appearance.setCardPadding(CardPadding.Normal)
            SortAndFilter.chooseAll()
            testScope.removeCategories()
            testScope.setAccounts([])
        }

        function part(objectName) {
            const found = findChild(settings, objectName)
            verify(found, objectName)
            return found
        }

        // Scrolls the row into view, as moving the keyboard focus to it does.
        function reveal(item) {
            waitForItemPolished(item.parent)
            item.forceActiveFocus(Qt.TabFocusReason)
            return item
        }

        function pinTile() {
            return part("pinTile")
        }

        function messageText() {
            const bar = part("settingsMessages")
            return bar.visible ? bar.text : ""
        }

        function shownPinDialog(objectName) {
            const flow = part("pinFlow")
            tryVerify(() => flow.openedDialog !== null && flow.openedDialog.objectName === objectName
                      && flow.openedDialog.opened, 2000, objectName)
            return flow.openedDialog
        }

        function test_pinRowFollowsThePinWithoutLeavingThePage() {
            compare(pinTile().text, "Set PIN Code")
            compare(pinTile().subtitle, "Set a PIN code to protect your app")

            mouseClick(pinTile())
            const setup = shownPinDialog("pinSetupDialog")
            findChild(setup, "newPinField").text = root.pin
            findChild(setup, "confirmPinField").text = root.pin
            mouseClick(findChild(setup, "confirmButton"))
            tryCompare(part("pinFlow"), "openedDialog", null)
            tryCompare(pinTile(), "text", "Manage PIN Code")
            compare(pinTile().subtitle, "Change or remove your PIN code")

            mouseClick(pinTile())
            mouseClick(findChild(shownPinDialog("managePinDialog"), "removePinRow"))
            mouseClick(findChild(shownPinDialog("removePinDialog"), "removeButton"))
            tryCompare(part("pinFlow"), "openedDialog", null)
            tryCompare(pinTile(), "text", "Set PIN Code")
            compare(pinTile().subtitle, "Set a PIN code to protect your app")
            compare(stack.currentItem, settings)
        }

        function test_themeSegments_data() {
            return [
                { tag: "Light", index: 0, mode: 1, dark: false },
                { tag: "Dark", index: 2, mode: 2, dark: true },
                { tag: "Auto", index: 1, mode: 0 }
            ]
        }

        function test_themeSegments(data) {
            const selector = reveal(part("themeModeSelector"))
            const previous = data.index === 1 ? 2 : 1
            Appearance.setThemeMode(previous)
            tryCompare(Appearance, "themeMode", previous)

            mouseClick(findChild(selector, "segment-" + data.index))

            tryCompare(selector, "currentIndex", data.index)
            tryCompare(Appearance, "themeMode", data.mode)
            tryVerify(() => testScope.storedNumber("theme_mode") === data.mode)
            if (data.dark !== undefined) {
                compare(Appearance.dark, data.dark)
                compare(part("settingsPage").color, Theme.surface)
            }
        }

        // A mode that could not be stored is not applied, and the selector keeps showing the one in
        // use.
        function test_themeSelectorShowsTheModeInUseWhenItCannotBeStored() {
            const selector = reveal(part("themeModeSelector"))
            Appearance.setThemeMode(ThemeMode.Light)
            tryCompare(selector, "currentIndex", 0)
            testScope.setWritesFail(true)

            mouseClick(findChild(selector, "segment-2"))
            wait(100)

            compare(Appearance.themeMode, ThemeMode.Light)
            compare(selector.currentIndex, 0)
            testScope.setWritesFail(false)
        }

        // The desktop choices take effect at once and reach the preference file; the automatic
        // lock only once a PIN is set.
        function test_desktopChoices_data() {
            return [
                { tag: "clear copied codes: never", selector: "clipboardClearSelector", segment: 0,
                  property: "clipboardClearSeconds", value: 0, key: "clipboard_clear_seconds" },
                { tag: "clear copied codes: 60 s", selector: "clipboardClearSelector", segment: 3,
                  property: "clipboardClearSeconds", value: 60, key: "clipboard_clear_seconds" },
                { tag: "auto-lock: 1 min", selector: "autoLockSelector", segment: 1,
                  property: "autoLockMinutes", value: 1, key: "auto_lock_minutes" },
                { tag: "auto-lock: never", selector: "autoLockSelector", segment: 0,
                  property: "autoLockMinutes", value: 0, key: "auto_lock_minutes" }
            ]
        }

        function test_desktopChoices(data) {
            const selector = part(data.selector)
            const needsPin = data.selector === "autoLockSelector"
            compare(selector.enabled, !needsPin)
            if (needsPin) {
                AppLock.setPin(pin)
                tryCompare(AppLock, "pinSet", true)
                tryVerify(() => selector.enabled)
            }
            reveal(selector)
            mouseClick(findChild(selector, "segment-" + data.segment))
            tryCompare(DesktopSettings, data.property, data.value)
            tryCompare(selector, "currentIndex", data.segment)
            tryVerify(() => testScope.storedNumber(data.key) === data.value)
            DesktopSettings.setClipboardClearSeconds(30)
            DesktopSettings.setAutoLockMinutes(5)
            if (needsPin) {
                AppLock.removePin()
                tryCompare(AppLock, "pinSet", false)
            }
        }

        // The cards behind the settings page take the new spacing at once.
        function test_densitySegmentsChangeTheCardsAtOnce() {
            const selector = reveal(part("densitySelector"))
            const card = findChild(stack.get(0), "card-a")
            verify(card)
            const heights = {}
            for (const [index, name] of ["compact", "normal", "relaxed"].entries()) {
                mouseClick(findChild(selector, "segment-" + index))
                tryCompare(selector, "currentIndex", index)
                tryCompare(Appearance, "cardPadding", index)
                tryVerify(() => testScope.storedText("card_padding_preference") === name)
                heights[name] = card.implicitHeight
            }
            verify(heights.compact < heights.normal, "compact is tighter than default")
            verify(heights.normal < heights.relaxed, "relaxed is looser than default")
        }

        function test_accentColour_data() {
            return [
                { tag: "closed without a choice", choose: false },
                { tag: "a swatch chosen", choose: true }
            ]
        }

        function test_accentColour(data) {
            const before = Appearance.accentColor
            const storedBefore = testScope.storedNumber("accent_color")
            mouseClick(reveal(part("accentColorTile")))
            const picker = part("accentColorPicker")
            tryCompare(picker, "opened", true)

            if (data.choose)
                mouseClick(findChild(picker.contentItem, "swatch-9"))
            else
                mouseClick(findChild(picker, "cancelButton"))
            tryVerify(() => !findChild(settings, "accentColorPicker"))

            if (data.choose) {
                tryVerify(() => Qt.colorEqual(Appearance.accentColor, "#4caf50"))
                tryVerify(() => testScope.storedNumber("accent_color") !== storedBefore)
                Appearance.setAccentColor(before)
            } else {
                verify(Qt.colorEqual(Appearance.accentColor, before))
                compare(testScope.storedNumber("accent_color"), storedBefore)
            }
        }

        function test_categoryRowFiltersHomeAndClosesSettings_data() {
            return [
                { tag: "default row", custom: false },
                { tag: "custom row", custom: true }
            ]
        }

        function test_categoryRowFiltersHomeAndClosesSettings(data) {
            testScope.addCategory("Bank")
            const bank = testScope.categoryDetails()[0].id
            let row = null
            tryVerify(() => (row = findChild(settings, data.custom ? "categoryTile-" + bank
                                                                   : "defaultCategoryTile")) !== null)

            mouseClick(reveal(row))

            tryVerify(() => stack.depth === 1 && !stack.busy)
            compare(stack.currentItem.objectName, "mainScreen")
            compare(SortAndFilter.selectedCategory, data.custom ? "custom_" + bank : "default")
        }

        function test_enterOnARowButtonIsNotATapOnTheRow() {
            testScope.addCategory("Bank")
            const bank = testScope.categoryDetails()[0].id
            let row = null
            tryVerify(() => (row = findChild(settings, "categoryTile-" + bank)) !== null)
            const selected = SortAndFilter.selectedCategory

            reveal(findChild(row, "deleteCategoryButton"))
            keyClick(Qt.Key_Return)

            wait(50)
            compare(stack.currentItem, settings)
            compare(SortAndFilter.selectedCategory, selected)
        }

        function test_resetWindowSize_data() {
            return [
                { tag: "Reset", answer: "confirmButton", message: "Window size reset to defaults" },
                { tag: "Cancel", answer: "cancelButton", message: "" },
                { tag: "dismissed with Escape", answer: "", message: "" }
            ]
        }

        function test_resetWindowSize(data) {
            mouseClick(reveal(part("resetWindowTile")))
            const dialog = part("resetWindowDialog")
            tryCompare(dialog, "opened", true)
            compare(findChild(dialog, "dialogTitle").text, "Reset Window Size?")
            compare(findChild(dialog, "confirmMessage").text,
                    "This will reset the window to its default size (500x1000).")

            if (data.answer)
                mouseClick(findChild(dialog, data.answer))
            else
                keyClick(Qt.Key_Escape)
            tryVerify(() => !findChild(settings, "resetWindowDialog"))

            if (data.message)
                tryVerify(() => messageText() === data.message)
            else
                wait(100)
            compare(messageText(), data.message)
            compare(stack.currentItem, settings, "Escape closes the dialog, not the page")
        }

        function test_introductionReturnsToSettings() {
            const firstLaunch = testScope.storedFlag("is_first_launch")
            mouseClick(reveal(part("showIntroductionTile")))
            tryVerify(() => stack.currentItem.objectName === "onboardingPage" && !stack.busy)
            const introduction = stack.currentItem

            mouseClick(findChild(introduction, "skipButton"))
            const getStarted = findChild(introduction, "getStartedButton")
            tryVerify(() => getStarted.visible && getStarted.opacity === 1, 3000)
            mouseClick(getStarted)

            tryVerify(() => stack.currentItem === settings && !stack.busy)
            compare(testScope.storedFlag("is_first_launch"), firstLaunch)
        }

        function test_privacyAndTermsOpenTheProductPage_data() {
            return [
                { tag: "Privacy Policy", row: "privacyPolicyTile" },
                { tag: "Terms of Service", row: "termsOfServiceTile" }
            ]
        }

        function test_privacyAndTermsOpenTheProductPage(data) {
            testScope.takeOpenedUrls()
            mouseClick(reveal(part(data.row)))
            compare(testScope.takeOpenedUrls(), [String(AboutApplication.productPage)])
            compare(stack.currentItem, settings)
        }

        function test_escapeGoesBackToTheMainScreen() {
            keyClick(Qt.Key_Escape)
            tryVerify(() => stack.depth === 1 && !stack.busy)
        }

        // Tab walks the rows from the top; the focused row is scrolled into view and the keyboard
        // starts its action.
        function test_tabWalksTheRows() {
            keyClick(Qt.Key_Tab)
            let presses = 1
            while (root.Window.activeFocusItem !== pinTile() && presses < 5) {
                keyClick(Qt.Key_Tab)
                ++presses
            }
            compare(root.Window.activeFocusItem, pinTile())

            const reset = part("resetWindowTile")
            while (root.Window.activeFocusItem !== reset && presses < 40) {
                keyClick(Qt.Key_Tab)
                ++presses
            }
            compare(root.Window.activeFocusItem, reset)
            const scroller = part("settingsScroller")
            const top = reset.mapToItem(scroller, 0, 0).y
            verify(top >= 0 && top + reset.height <= scroller.height, "the focused row is in view")

            keyClick(Qt.Key_Return)
            tryCompare(part("resetWindowDialog"), "opened", true)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !findChild(settings, "resetWindowDialog"))
        }
    }
}
