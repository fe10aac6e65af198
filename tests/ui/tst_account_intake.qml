import QtQuick
import QtTest
import Tamsel

// Adding accounts from links and QR codes: the add sheet's ways in by keyboard, a pasted link
// filling the form with its parameters, the review of an export, the form's advanced settings,
// and the picture file offered for deletion. Secrets are compared with verify(), so a failure
// never prints one.
Item {
    id: root

    width: 600
    height: 800

    readonly property string secret: "JBSWY3DPEHPK3PXP"
    readonly property double start: 1700000000000
    readonly property string link: "otpauth://totp/Example:alice?secret=JBSWY3DPEHPK3PXP"
                                   + "&algorithm=SHA256&digits=8&period=60"

    Component {
        id: addSheet

        AddAuthCodeSheet {}
    }

    Component {
        id: newForm

        AuthCodeForm {
            width: 400
        }
    }

    Component {
        id: editForm

        AuthCodeForm {
            width: 400
            accountId: "edited"
        }
    }

    TestCase {
        id: testCase

        name: "AccountIntake"
        when: windowShown

        function init() {
            testScope.setNow(root.start)
        }

        function cleanup() {
            wait(0)
            testScope.setAccounts([])
            testScope.setClipboardText("")
            AccountIntake.review.clear()
            AccountIntake.keepImageFile()
        }

        function openChooser() {
            const sheet = createTemporaryObject(addSheet, root)
            sheet.open()
            tryCompare(sheet.chooser, "opened", true)
            return sheet
        }

        function entry(sheet, objectName) {
            return findChild(sheet.chooser.contentItem, objectName)
        }

        function openedForm(sheet) {
            tryVerify(() => sheet.formSheet !== null && sheet.formSheet.opened, 2000)
            return findChild(sheet.formSheet.contentItem, "addForm")
        }

        function openedDialog(sheet, objectName) {
            tryVerify(() => sheet.intakeDialog !== null, 2000, "a dialog was made")
            tryVerify(() => sheet.intakeDialog.opened, 2000, "the dialog opened")
            compare(sheet.intakeDialog.objectName, objectName)
            return sheet.intakeDialog
        }

        function test_everyWayInIsReachedByKeyboard_data() {
            return [
                { tag: "Enter", key: Qt.Key_Enter },
                { tag: "Return", key: Qt.Key_Return },
                { tag: "Space", key: Qt.Key_Space }
            ]
        }

        // Tab walks the ways in; a key on "Paste" takes the link on the clipboard.
        function test_everyWayInIsReachedByKeyboard(data) {
            testScope.setClipboardText(root.link)
            const sheet = openChooser()
            const order = ["enterManuallyEntry", "scanScreenEntry", "fromImageEntry", "pasteEntry"]
            tryVerify(() => entry(sheet, order[0]).activeFocus, 1000)
            for (let i = 1; i < order.length; ++i) {
                keyClick(Qt.Key_Tab)
                verify(entry(sheet, order[i]).activeFocus, order[i] + " has the focus")
            }
            keyClick(Qt.Key_Backtab)
            verify(entry(sheet, "fromImageEntry").activeFocus)
            keyClick(Qt.Key_Tab)
            keyClick(data.key)

            const form = openedForm(sheet)
            compare(findChild(form, "nameField").text, "alice")
            sheet.formSheet.close()
            tryCompare(sheet, "formSheet", null)
        }

        // Each opening starts on "Enter Manually", whichever way was taken the time before.
        function test_keyboardStartsOnEnterManuallyEachTime() {
            testScope.setClipboardText("hello")
            const sheet = openChooser()
            tryVerify(() => entry(sheet, "enterManuallyEntry").activeFocus, 1000)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            verify(entry(sheet, "pasteEntry").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(sheet.messages, "opened", true)
            tryCompare(sheet.chooser, "visible", false)
            sheet.messages.dismiss()

            sheet.open()
            tryCompare(sheet.chooser, "opened", true)
            verify(entry(sheet, "enterManuallyEntry").activeFocus, "Enter Manually has the focus")
        }

        // "From Image" opens the picture file dialog once the chooser has gone, again after a
        // cancel.
        function test_fromImageOpensTheFileDialog() {
            const sheet = openChooser()
            tryVerify(() => entry(sheet, "enterManuallyEntry").activeFocus, 1000)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            tryVerify(() => sheet.imageDialog !== null && sheet.imageDialog.visible, 2000,
                      "the file dialog is shown")
            compare(sheet.chooser.visible, false)
            sheet.imageDialog.reject()
            tryCompare(sheet.imageDialog, "visible", false)

            sheet.openImageDialog()
            tryCompare(sheet.imageDialog, "visible", true)
            sheet.imageDialog.reject()
        }

        // The parameters show under "Advanced", opened since they are not the usual ones, and
        // reach the stored account.
        function test_pastedLinkFillsTheForm() {
            testScope.setClipboardText("Key for alice: " + root.link)
            const sheet = openChooser()
            mouseClick(entry(sheet, "pasteEntry"))
            const form = openedForm(sheet)

            compare(findChild(form, "nameField").text, "alice")
            compare(findChild(form, "issuerField").text, "Example")
            verify(findChild(form, "secretField").text === root.secret)
            verify(findChild(form, "advancedSection").visible)
            compare(findChild(form, "algorithmBox").currentValue, "SHA256")
            compare(findChild(form, "digitsBox").currentValue, 8)
            compare(findChild(form, "periodBox").value, 60)
            compare(findChild(form, "duplicateNotice").visible, false)

            // The button may lie below the sheet's fold.
            form.submit()
            tryCompare(sheet, "formSheet", null)
            const stored = testScope.account(String(root.start))
            compare(stored.name, "Example (alice)")
            compare(stored.algorithm, "SHA256")
            compare(stored.digits, 8)
            compare(stored.period, 60)
            compare(stored.currentCode.length, 8)
            // Not from a file: nothing to delete.
            compare(sheet.intakeDialog, null)
        }

        function test_refusedLinkIsExplained_data() {
            return [
                { tag: "counter-based", text: "otpauth://hotp/a?secret=JBSWY3DPEHPK3PXP",
                  message: "Counter-based (HOTP) accounts are not supported" },
                { tag: "bad parameters",
                  text: "otpauth://totp/a?secret=JBSWY3DPEHPK3PXP&period=500",
                  message: "The period must be from 10 to 120 seconds" },
                { tag: "no link", text: "hello",
                  message: "No otpauth:// or otpauth-migration:// link found" }
            ]
        }

        function test_refusedLinkIsExplained(data) {
            testScope.setClipboardText(data.text)
            const sheet = openChooser()
            mouseClick(entry(sheet, "pasteEntry"))
            tryCompare(sheet.messages, "opened", true)
            compare(sheet.messages.text, data.message)
            compare(sheet.formSheet, null)
            sheet.messages.dismiss()
        }

        function test_knownSecretIsPointedOutWithoutBlocking() {
            testScope.setAccounts([{ id: "old", name: "Old (bob)", secret: "jbsw y3dp ehpk 3pxp" }])
            const sheet = createTemporaryObject(addSheet, root)
            AccountIntake.readText(root.link)
            const form = openedForm(sheet)
            const notice = findChild(form, "duplicateNotice")
            verify(notice.visible)
            compare(notice.text, "An account with this secret already exists: Old (bob)")
            // The button may lie below the sheet's fold.
            form.submit()
            tryCompare(sheet, "formSheet", null)
            compare(testScope.ids().length, 2)
        }

        function test_reviewAddsOnlyTheCheckedAccounts() {
            const link = testScope.exportLink([
                { name: "one", issuer: "A", secret: "3132333435" },
                { name: "two", issuer: "B", secret: "3637383930" },
                { name: "three", issuer: "C", secret: "48656c6c6f21deadbeef" }
            ])
            if (link.length === 0)
                skip("no python3 with the protobuf module")
            testScope.setAccounts([{ id: "old", name: "Old", secret: root.secret }])
            const sheet = createTemporaryObject(addSheet, root)
            AccountIntake.readText(link)
            const dialog = openedDialog(sheet, "migrationReviewDialog")
            const add = findChild(dialog.footer, "addChosenButton")
            const list = findChild(dialog.contentItem, "reviewList")
            tryCompare(list, "count", 3)
            const row = index => {
                list.positionViewAtIndex(index, ListView.Contain)
                return list.itemAtIndex(index)
            }
            // The third is here already and starts unchecked.
            compare(row(2).checked, false)
            compare(findChild(row(2), "reviewNote").text, "Already added")
            compare(add.text, "Add 2 accounts")

            mouseClick(row(0))
            compare(row(0).checked, false)
            compare(add.text, "Add 1 account")
            mouseClick(add)

            tryCompare(sheet, "intakeDialog", null)
            const names = testScope.ids().map(id => testScope.account(id).name)
            compare(names, ["Old", "B (two)"])
        }

        // Parts read one after another fill one review, which says what is still missing.
        function test_reviewGathersTheParts() {
            const first = testScope.exportLink([{ name: "one", issuer: "A", secret: "3132333435" }],
                                               { batch_size: 2, batch_index: 0, batch_id: 5 })
            if (first.length === 0)
                skip("no python3 with the protobuf module")
            const second = testScope.exportLink([{ name: "two", issuer: "B", secret: "3637383930" }],
                                                { batch_size: 2, batch_index: 1, batch_id: 5 })
            const sheet = createTemporaryObject(addSheet, root)
            AccountIntake.readText(first)
            const dialog = openedDialog(sheet, "migrationReviewDialog")
            const missing = findChild(dialog.contentItem, "missingPartsText")
            compare(missing.text, "Part 2 of 2 is missing: scan it too")
            verify(findChild(dialog.contentItem, "morePartsRow").visible)

            testScope.setClipboardText(second)
            mouseClick(findChild(dialog.contentItem, "pasteMoreButton"))
            compare(missing.visible, false)
            compare(sheet.intakeDialog, dialog)
            const add = findChild(dialog.footer, "addChosenButton")
            compare(add.text, "Add 2 accounts")
            mouseClick(add)
            tryCompare(sheet, "intakeDialog", null)
            compare(testScope.ids().map(id => testScope.account(id).name), ["A (one)", "B (two)"])
        }

        function test_severalCodesArePickedFrom() {
            const sheet = createTemporaryObject(addSheet, root)
            AccountIntake.readText(root.link + "\n" + "otpauth://totp/Shop:bob?secret=GEZDGNBVGY3TQOJQ")
            const dialog = openedDialog(sheet, "codeChoiceDialog")
            const second = findChild(dialog.contentItem, "choice-1")
            compare(second.text, "Shop (bob)")
            mouseClick(second)
            const form = openedForm(sheet)
            compare(findChild(form, "nameField").text, "bob")
            compare(findChild(form, "issuerField").text, "Shop")
            sheet.formSheet.close()
            tryCompare(sheet, "formSheet", null)
        }

        function test_advancedValuesAreStored() {
            const form = createTemporaryObject(newForm, root)
            compare(findChild(form, "advancedSection").visible, false)
            mouseClick(findChild(form, "advancedToggle"))
            verify(findChild(form, "advancedSection").visible)
            compare(findChild(form, "algorithmBox").currentValue, "SHA1")
            compare(findChild(form, "digitsBox").currentValue, 6)
            compare(findChild(form, "periodBox").value, 30)

            findChild(form, "nameField").text = "carol"
            findChild(form, "secretField").text = root.secret
            const algorithm = findChild(form, "algorithmBox")
            algorithm.currentIndex = 2
            algorithm.activated(2)
            const digits = findChild(form, "digitsBox")
            digits.currentIndex = 1
            digits.activated(1)
            const period = findChild(form, "periodBox")
            period.value = 45
            period.valueModified()
            form.submit()

            const stored = testScope.account(String(root.start))
            compare(stored.algorithm, "SHA512")
            compare(stored.digits, 7)
            compare(stored.period, 45)
            compare(stored.currentCode.length, 7)
        }

        function test_editingShowsTheParameters() {
            testScope.setAccounts([{ id: "edited", name: "Old", algorithm: "SHA256", digits: 8,
                                     period: 90 }])
            const form = createTemporaryObject(editForm, root)
            verify(findChild(form, "advancedSection").visible)
            compare(findChild(form, "algorithmBox").currentValue, "SHA256")
            compare(findChild(form, "digitsBox").currentValue, 8)
            compare(findChild(form, "periodBox").value, 90)
            // Its own secret is no duplicate.
            compare(findChild(form, "duplicateNotice").visible, false)
        }

        function test_imageFileIsOfferedForDeletion_data() {
            return [
                { tag: "delete", answer: "confirmButton", kept: false },
                { tag: "keep", answer: "cancelButton", kept: true }
            ]
        }

        function test_imageFileIsOfferedForDeletion(data) {
            const path = testScope.writeQrCode(root.link, "intake-" + data.tag + ".png")
            if (path.length === 0)
                skip("the qrencode tool is not installed")
            const sheet = createTemporaryObject(addSheet, root)
            AccountIntake.readImageFile("file://" + path)
            const form = openedForm(sheet)
            compare(findChild(form, "nameField").text, "alice")
            form.submit()

            const prompt = openedDialog(sheet, "deleteImageDialog")
            compare(findChild(prompt, "confirmMessage").text,
                    "Delete the image? It holds the account's secret.")
            mouseClick(findChild(prompt, data.answer))
            tryCompare(sheet, "intakeDialog", null)
            compare(testScope.fileExists(path), data.kept)
            compare(AccountIntake.imageFile.toString(), "")
        }
    }
}
