import QtQuick
import QtTest
import Tamsel

// The account card: copying, the "COPIED" display, the outline by sort order, and its menu with
// the account's QR code.
Item {
    id: root

    width: 500
    height: 600

    Component {
        id: cardComponent

        AuthCodeCard {
            width: 420
            accountId: "card-test"
            name: "GitHub (octo@example.com)"
            currentCode: "012345"
            accountColor: 0xFFE91E63
            categoryLabel: "Personal"
            categoryIcon: 0xe7fd
        }
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }

    TestCase {
        id: testCase

        name: "AuthCodeCard"
        when: windowShown

        function cleanup() {
            SortAndFilter.sortOption = SortOption.Manual
            testScope.setAccounts([])
            testScope.clearPin()
        }

        function test_codeIsShownAsStored() {
            const card = createTemporaryObject(cardComponent, root)
            compare(findChild(card, "codeText").text, "012345")
            verify(!card.copied)
        }

        function test_copyPutsTheShownCodeOnTheClipboardForOneAndAHalfSeconds() {
            const card = createTemporaryObject(cardComponent, root)
            const started = Date.now()
            mouseClick(card, 20, card.height - 10)
            compare(testScope.clipboardText(), "012345")
            verify(card.copied)
            tryCompare(findChild(card, "copiedText"), "opacity", 1, 1000)
            compare(findChild(card, "codeText").opacity, 0)

            // A second copy while "COPIED" shows does not prolong it.
            wait(700)
            card.currentCode = "987654"
            mouseClick(findChild(card, "copyButton"))
            compare(testScope.clipboardText(), "987654")
            verify(card.copied)
            tryCompare(card, "copied", false, 1500)
            const shownFor = Date.now() - started
            verify(shownFor >= 1450 && shownFor < 2100, "shown for " + shownFor + " ms")
            tryCompare(findChild(card, "codeText"), "opacity", 1, 1000)
        }

        function test_outlineFollowsTheSortOrder() {
            const card = createTemporaryObject(cardComponent, root)
            const outline = findChild(card, "cardBackground").border
            SortAndFilter.sortOption = SortOption.Manual
            compare(outline.color, Theme.withAlpha(Theme.fromArgb(0xFFE91E63), 0.7))
            SortAndFilter.sortOption = SortOption.Alphabetical
            compare(outline.color, Theme.outlineVariant)
            SortAndFilter.sortOption = SortOption.Recent
            compare(outline.color, Theme.outlineVariant)
        }

        function test_sizesFollowTheCardPadding_data() {
            return [
                { tag: "compact", padding: CardPadding.Compact, code: 20, name: 14, chip: 32 },
                { tag: "normal", padding: CardPadding.Normal, code: 24, name: 16, chip: 40 },
                { tag: "relaxed", padding: CardPadding.Relaxed, code: 28, name: 18, chip: 48 }
            ]
        }

        function test_sizesFollowTheCardPadding(data) {
            Appearance.setCardPadding(data.padding)
            tryCompare(Appearance, "cardPadding", data.padding)
            const card = createTemporaryObject(cardComponent, root)
            compare(findChild(card, "codeText").font.pixelSize, data.code)
            compare(findChild(card, "cardName").font.pixelSize, data.name)
            compare(findChild(card, "categoryChip").height, data.chip)
            compare(findChild(card, "copyButton").width, data.chip)
            Appearance.setCardPadding(CardPadding.Normal)
            tryCompare(Appearance, "cardPadding", CardPadding.Normal)
        }

        function test_menuRecoloursAndDeletes() {
            testScope.setAccounts([{ id: "card-test", name: "GitHub", color: 0xFFE91E63 }])
            // Narrow enough that the menu fits where it opens.
            const card = createTemporaryObject(cardComponent, root, { width: 200 })
            mouseClick(findChild(card, "cardMenuButton"))
            const menu = findChild(card, "cardMenu")
            tryCompare(menu, "opened", true)
            compare(menu.x, card.width - 40)
            compare(menu.y, 40)
            mouseClick(findChild(card, "changeColorEntry"))
            const picker = _dialogOf(card, "colorPickerDialog")
            tryCompare(picker, "opened", true)
            // Green, the tenth swatch: a click chooses and closes.
            mouseClick(findChild(picker.contentItem, "swatch-9"))
            tryVerify(() => testScope.colorOf("card-test") === 0xFF4CAF50, 1000)
            tryCompare(card, "_dialog", null)

            mouseClick(findChild(card, "cardMenuButton"))
            tryCompare(menu, "opened", true)
            mouseClick(findChild(card, "deleteEntry"))
            const confirmation = _dialogOf(card, "deleteConfirmationDialog")
            tryCompare(confirmation, "opened", true)
            compare(findChild(confirmation, "confirmMessage").text,
                    "Are you sure you want to delete \"GitHub (octo@example.com)\"? This action cannot be undone.")
            mouseClick(findChild(confirmation, "cancelButton"))
            compare(testScope.ids(), ["card-test"])
        }

        // From the keyboard: Enter on the menu button opens the menu with its first entry
        // highlighted, Enter chooses it; closed, the menu leaves the focus on its button.
        function test_menuFromTheKeyboard() {
            testScope.setAccounts([{ id: "card-test", name: "GitHub" }])
            const card = createTemporaryObject(cardComponent, root, { width: 200 })
            const edits = createTemporaryObject(signalSpyComponent, testCase,
                                                { target: card, signalName: "editRequested" })
            const button = findChild(card, "cardMenuButton")
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            const menu = findChild(card, "cardMenu")
            tryCompare(menu, "opened", true)
            compare(menu.itemAt(menu.currentIndex).objectName, "editEntry")

            keyClick(Qt.Key_Return)
            compare(edits.count, 1)
            tryCompare(menu, "visible", false)
            tryVerify(() => button.activeFocus, 1000, "the focus is back on the menu button")
            verify(button.visualFocus)
        }

        function test_deleteConfirmed() {
            testScope.setAccounts([{ id: "card-test", name: "GitHub" }])
            const card = createTemporaryObject(cardComponent, root)
            card._openDeleteConfirmation()
            const confirmation = _dialogOf(card, "deleteConfirmationDialog")
            tryCompare(confirmation, "opened", true)
            mouseClick(findChild(confirmation, "confirmButton"))
            compare(testScope.ids(), [])
        }

        function part(dialog, objectName) {
            const found = findChild(dialog, objectName) || findChild(dialog.contentItem, objectName)
                          || findChild(dialog.footer, objectName)
            verify(found, objectName)
            return found
        }

        function test_showQrCode_data() {
            return [
                { tag: "no PIN set", pin: "" },
                { tag: "PIN set: asked first", pin: "2468" }
            ]
        }

        function test_showQrCode(data) {
            testScope.setAccounts([{ id: "card-test", name: "GitHub (octo)", period: 60 }])
            if (data.pin.length > 0)
                testScope.setPin(data.pin)
            testScope.setClipboardText("untouched")
            const card = createTemporaryObject(cardComponent, root,
                                               { width: 200, name: "GitHub (octo)", period: 60 })
            mouseClick(findChild(card, "cardMenuButton"))
            const menu = findChild(card, "cardMenu")
            tryCompare(menu, "opened", true)
            mouseClick(findChild(card, "showQrCodeEntry"))
            const dialog = _dialogOf(card, "accountQrDialog")
            tryCompare(dialog, "opened", true)

            if (data.pin.length > 0) {
                verify(!dialog.unlocked)
                verify(!part(dialog, "qrContent").visible)
                compare(String(part(dialog, "qrImage").source), "", "no code before the PIN")
                compare(part(dialog, "qrAccountName").text, "")
                verify(!part(dialog, "copyLinkButton").visible)
                const field = part(dialog, "qrPinField")
                field.text = "0000"
                mouseClick(part(dialog, "pinContinueButton"))
                tryCompare(field, "errorText", "Incorrect PIN")
                verify(!dialog.unlocked)
                compare(String(part(dialog, "qrImage").source), "")
                field.text = data.pin
                mouseClick(part(dialog, "pinContinueButton"))
            }
            tryVerify(() => dialog.unlocked)

            const content = part(dialog, "qrContent")
            verify(content.visible)
            const image = part(dialog, "qrImage")
            tryCompare(image, "status", Image.Ready, 2000)
            verify(image.width >= 240 && image.paintedWidth >= 240)
            compare(image.sourceSize.width, image.width)
            compare(part(dialog, "qrAccountName").text, "GitHub (octo)")
            compare(part(dialog, "qrWarning").text,
                    "Anyone who sees this code can copy the account.")
            compare(testScope.clipboardText(), "untouched")

            mouseClick(part(dialog, "copyLinkButton"))
            verify(testScope.clipboardText()
                   === "otpauth://totp/GitHub:octo?secret=JBSWY3DPEHPK3PXP&issuer=GitHub&period=60",
                   "the link is on the clipboard")
            dialog.close()
            tryCompare(card, "_dialog", null)
        }

        // The dialogs a card opens are its own, created a turn after the menu closes.
        function _dialogOf(card, objectName) {
            tryVerify(() => card._dialog !== null && card._dialog.objectName === objectName, 1000)
            return card._dialog
        }
    }
}
