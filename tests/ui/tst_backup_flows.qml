import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tamsel

// The settings page's backup flows: export, delete-all with its backup offer, and import with
// the password, category and success dialogs. The file dialogs are answered by a stand-in.
Item {
    id: root

    width: 600
    height: 900

    // Answers the file dialogs at once with the addresses a test sets; empty means cancelled.
    QtObject {
        id: fakeChooser

        property string saveAnswer
        property string openAnswer
        property url suggested
        property string kind
        property string openKind
        property int saves: 0

        function chooseSaveFile(suggested, done, kind) {
            fakeChooser.suggested = suggested
            fakeChooser.kind = kind === undefined ? "" : kind
            fakeChooser.saves += 1
            done(fakeChooser.saveAnswer)
        }

        function chooseOpenFile(done, kind) {
            fakeChooser.openKind = kind === undefined ? "" : kind
            done(fakeChooser.openAnswer)
        }
    }

    Component {
        id: flowsComponent

        BackupFlows {
            fileChooser: fakeChooser
        }
    }

    Component {
        id: importDialogComponent

        ImportDialog {}
    }

    // A settings page with the flows on it, for "Restart Now" to close.
    Component {
        id: pageWithFlows

        Item {
            property alias flows: pageFlows

            BackupFlows {
                id: pageFlows

                fileChooser: fakeChooser
                stack: pages
            }
        }
    }

    StackView {
        id: pages

        anchors.fill: parent
        initialItem: Item {
            objectName: "firstPage"
        }
    }

    TestCase {
        name: "BackupFlows"
        when: windowShown

        property int fileNumber: 0
        property real startedAt: 0

        function init() {
            startedAt = testScope.now()
            fakeChooser.saveAnswer = ""
            fakeChooser.openAnswer = ""
            fakeChooser.saves = 0
            fakeChooser.kind = ""
            fakeChooser.openKind = ""
        }

        function cleanup() {
            testScope.setAccounts([])
            testScope.removeCategories()
            testScope.setDefaultCategoryLabel("Personal")
            testScope.clearProcessCalls()
            if (testScope.now() !== startedAt)
                testScope.setNow(startedAt)
            pages.pop(null)
        }

        function newPath() {
            fileNumber += 1
            return testScope.temporaryPath("backup-" + fileNumber + ".tmsl")
        }

        function fileUrl(path) {
            return "file://" + path
        }

        // Waits for the flows to show the dialog with that name, fully opened.
        function dialogOf(flows, objectName) {
            tryVerify(() => flows.openedDialog !== null && flows.openedDialog.objectName === objectName
                      && flows.openedDialog.opened, 3000, "the dialog " + objectName)
            return flows.openedDialog
        }

        function part(dialog, objectName) {
            const found = findChild(dialog, objectName) || findChild(dialog.contentItem, objectName)
            verify(found, objectName)
            return found
        }

        function press(dialog, objectName) {
            mouseClick(part(dialog, objectName))
        }

        function typePasswords(dialog, password, confirmation) {
            part(dialog, "passwordField").text = password
            part(dialog, "confirmPasswordField").text = confirmation
        }

        function accounts(count, category) {
            const list = []
            for (let i = 0; i < count; ++i)
                list.push({ id: "acc-" + i, name: "Account " + i, category: category })
            return list
        }

        function categoryIdOf(label) {
            const found = testScope.categories().find(category => category.label === label)
            return found ? "custom_" + found.id : "default"
        }

        function test_exportWritesAFileThatOpensWithThePassword() {
            testScope.setAccounts([{ id: "e1", name: "One" }, { id: "e2", name: "Two" }])
            const flows = createTemporaryObject(flowsComponent, root)
            const path = newPath()
            fakeChooser.saveAnswer = fileUrl(path)

            flows.startExport()
            const warning = dialogOf(flows, "backupWarningDialog")
            compare(warning.title, "Warning")
            compare(part(warning, "confirmMessage").text,
                    "The backup file will contain all your 2FA codes. Make sure to store it securely and never share it with anyone.")
            press(warning, "confirmButton")
            const passwords = dialogOf(flows, "backupPasswordDialog")
            compare(part(passwords, "confirmButton").text, "Set Password")
            typePasswords(passwords, "pass phrase", "pass phrase")
            press(passwords, "confirmButton")

            tryCompare(flows.messageBar, "text", "Backup saved successfully")
            compare(flows.messageBar.kind, MessageBar.Ordinary)
            compare(testScope.backupIds(path, "pass phrase"), ["e1", "e2"])
            compare(testScope.backupIds(path, "other phrase"), [])
            const name = fakeChooser.suggested.toString().split("/").pop()
            verify(/^tamsel_backup_\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.\d{3}\.tmsl$/.test(name), name)
        }

        // The name the user typed in the save dialog is where the backup goes, whatever form the
        // dialog hands it in, and it imports again from there.
        function test_editedFileNamesAreSavedWhereTyped_data() {
            return [
                { tag: "plain path", form: path => path, ending: "" },
                { tag: "file address without the ending", form: path => fileUrl(path),
                  ending: ".tmsl" },
                { tag: "plain path without the ending", form: path => path, ending: ".tmsl" }
            ]
        }

        function test_editedFileNamesAreSavedWhereTyped(data) {
            testScope.setAccounts([{ id: "n1", name: "One" }])
            const typed = data.ending === "" ? newPath() : newPath().replace(/\.tmsl$/, "")
            compare(BackupActions.exportCodes("pass phrase", data.form(typed)), "")
            compare(testScope.backupIds(typed + data.ending, "pass phrase"), ["n1"])

            testScope.setAccounts([])
            const flows = createTemporaryObject(flowsComponent, root)
            fakeChooser.openAnswer = typed + data.ending
            flows.startImport()
            const dialog = dialogOf(flows, "importDialog")
            part(dialog, "passwordField").text = "pass phrase"
            press(dialog, "importButton")
            tryVerify(() => testScope.ids().join(" ") === "n1", 3000)
        }

        function test_exportIntoAMissingFolderSaysSo() {
            const folder = testScope.temporaryPath("no-such-folder")
            compare(BackupActions.exportCodes("pass phrase", folder + "/backup.tmsl"),
                    "Exception: The folder " + folder + " does not exist")
            verify(!testScope.fileExists(folder))
        }

        function test_linksExport_data() {
            return [
                { tag: "file address", answer: "url", message: "Links saved successfully" },
                // What Qt 6.4's dialog may hand over: a path without "file:".
                { tag: "plain path", answer: "path", message: "Links saved successfully" },
                { tag: "cancelled save dialog", answer: "", message: "" },
                { tag: "folder that cannot be made", answer: "blocked",
                  message: "Failed to export links: Exception: Cannot create folder /dev/null: " }
            ]
        }

        function test_linksExport(data) {
            testScope.setAccounts([{ id: "l1", name: "GitHub (octo)" },
                                   { id: "l2", name: "Bank", period: 60 }])
            const flows = createTemporaryObject(flowsComponent, root)
            fileNumber += 1
            const path = testScope.temporaryPath("links " + fileNumber + " #1.txt")
            // A file where the folder should be: even root cannot write there.
            fakeChooser.saveAnswer = data.answer === "url" ? fileUrl(encodeURI(path).replace(/#/g, "%23"))
                                   : data.answer === "path" ? path
                                   : data.answer === "blocked" ? "/dev/null/links.txt" : ""

            flows.startLinksExport()
            const warning = dialogOf(flows, "linksWarningDialog")
            compare(warning.title, "Warning")
            compare(part(warning, "confirmMessage").text,
                    "The file will not be encrypted: anyone who reads it can copy your accounts.")
            compare(part(warning, "confirmButton").text, "Export")
            compare(part(warning, "cancelButton").text, "Cancel")
            press(warning, "confirmButton")

            tryCompare(fakeChooser, "kind", "links")
            const name = fakeChooser.suggested.toString().split("/").pop()
            verify(/^tamsel_links_\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.txt$/.test(name), name)
            if (data.message.length === 0) {
                verify(!flows.messageBar.visible)
                verify(!testScope.fileExists(path))
                return
            }
            tryVerify(() => flows.messageBar.text.startsWith(data.message), 2000,
                      flows.messageBar.text)
            if (data.answer === "blocked")
                return
            verify(testScope.readTextFile(path)
                   === "otpauth://totp/GitHub:octo?secret=JBSWY3DPEHPK3PXP&issuer=GitHub\n"
                       + "otpauth://totp/Bank?secret=JBSWY3DPEHPK3PXP&period=60\n",
                   "the links, one a line")
        }

        function test_linksExportStopsAtTheWarning() {
            testScope.setAccounts([{ id: "l1", name: "One" }])
            const flows = createTemporaryObject(flowsComponent, root)
            flows.startLinksExport()
            press(dialogOf(flows, "linksWarningDialog"), "cancelButton")
            tryCompare(flows, "openedDialog", null)
            compare(fakeChooser.saves, 0)
        }

        function test_passwordDialogWaitsForTwoEqualPasswords_data() {
            return [
                { tag: "export", deleteAll: false, confirmText: "Set Password",
                  emptyMessage: "Please enter a password" },
                // The delete-all flow's dialog just does not take an empty password.
                { tag: "backup before deleting", deleteAll: true, confirmText: "Export",
                  emptyMessage: "" }
            ]
        }

        function test_passwordDialogWaitsForTwoEqualPasswords(data) {
            testScope.setAccounts([{ id: "p1", name: "One" }])
            const flows = createTemporaryObject(flowsComponent, root)
            if (data.deleteAll) {
                flows.startDeleteAll()
                press(dialogOf(flows, "backupBeforeDeletionDialog"), "confirmButton")
            } else {
                flows.startExport()
            }
            press(dialogOf(flows, "backupWarningDialog"), "confirmButton")
            const passwords = dialogOf(flows, "backupPasswordDialog")
            compare(part(passwords, "confirmButton").text, data.confirmText)

            press(passwords, "confirmButton")
            if (data.emptyMessage.length > 0)
                tryCompare(flows.messageBar, "text", data.emptyMessage)
            verify(flows.messageBar.visible === (data.emptyMessage.length > 0))
            verify(passwords.opened)

            // Compared exactly as typed: a trailing blank is a difference.
            typePasswords(passwords, "phrase", "phrase ")
            press(passwords, "confirmButton")
            tryCompare(flows.messageBar, "text", "Passwords do not match")
            verify(passwords.opened)

            press(passwords, "cancelButton")
            tryCompare(flows, "openedDialog", null)
            compare(fakeChooser.saves, 0)
            compare(testScope.ids(), ["p1"])
        }

        function test_exportEndsWithoutAFileWhenTheUserDeclines_data() {
            return [
                { tag: "warning cancelled", cancelAt: "warning",
                  message: "" },
                { tag: "save dialog cancelled", cancelAt: "save",
                  message: "Failed to export codes: Exception: Export cancelled" }
            ]
        }

        function test_exportEndsWithoutAFileWhenTheUserDeclines(data) {
            const flows = createTemporaryObject(flowsComponent, root)
            flows.startExport()
            const warning = dialogOf(flows, "backupWarningDialog")
            if (data.cancelAt === "warning") {
                press(warning, "cancelButton")
            } else {
                press(warning, "confirmButton")
                const passwords = dialogOf(flows, "backupPasswordDialog")
                typePasswords(passwords, "phrase", "phrase")
                press(passwords, "confirmButton")
            }
            tryCompare(flows, "openedDialog", null)
            if (data.message.length > 0)
                tryCompare(flows.messageBar, "text", data.message)
            else
                verify(!flows.messageBar.visible)
            compare(fakeChooser.saves, data.cancelAt === "save" ? 1 : 0)
        }

        // Each step answers the dialog then shown: "yes", "no" or "escape", or a password.
        function test_deleteAllOffersABackupFirst_data() {
            return [
                { tag: "skip the backup, then cancel", saveTo: "",
                  steps: [["backupBeforeDeletionDialog", "no"], ["deleteAllDialog", "no"]],
                  deleted: false, backedUp: false, message: "" },
                { tag: "skip the backup, then delete", saveTo: "",
                  steps: [["backupBeforeDeletionDialog", "no"], ["deleteAllDialog", "yes"]],
                  deleted: true, backedUp: false, message: "All codes have been deleted" },
                { tag: "dismissing the offer goes on to the confirmation", saveTo: "",
                  steps: [["backupBeforeDeletionDialog", "escape"], ["deleteAllDialog", "yes"]],
                  deleted: true, backedUp: false, message: "All codes have been deleted" },
                { tag: "back up, then delete", saveTo: "file",
                  steps: [["backupBeforeDeletionDialog", "yes"], ["backupWarningDialog", "yes"],
                          ["backupPasswordDialog", "phrase"], ["deleteAllDialog", "yes"]],
                  deleted: true, backedUp: true, message: "All codes have been deleted" },
                { tag: "backup cancelled: nothing deleted", saveTo: "",
                  steps: [["backupBeforeDeletionDialog", "yes"], ["backupWarningDialog", "yes"],
                          ["backupPasswordDialog", "phrase"]],
                  deleted: false, backedUp: false,
                  message: "Failed to export codes: Exception: Export cancelled" },
                { tag: "warning cancelled: nothing deleted", saveTo: "",
                  steps: [["backupBeforeDeletionDialog", "yes"], ["backupWarningDialog", "no"]],
                  deleted: false, backedUp: false, message: "" }
            ]
        }

        function test_deleteAllOffersABackupFirst(data) {
            testScope.setAccounts([{ id: "d1", name: "One" }, { id: "d2", name: "Two" }])
            const flows = createTemporaryObject(flowsComponent, root)
            const path = newPath()
            fakeChooser.saveAnswer = data.saveTo === "file" ? fileUrl(path) : ""

            flows.startDeleteAll()
            for (const [name, answer] of data.steps) {
                const dialog = dialogOf(flows, name)
                if (answer === "yes")
                    press(dialog, "confirmButton")
                else if (answer === "no")
                    press(dialog, "cancelButton")
                else if (answer === "escape")
                    keyClick(Qt.Key_Escape)
                else {
                    typePasswords(dialog, answer, answer)
                    press(dialog, "confirmButton")
                }
            }

            tryCompare(flows, "openedDialog", null)
            compare(testScope.ids(), data.deleted ? [] : ["d1", "d2"])
            const expectedStored = JSON.stringify(data.deleted ? [] : ["d1", "d2"])
            tryVerify(() => JSON.stringify(testScope.storedIds()) === expectedStored, 2000,
                      "the stored accounts")
            if (data.message.length > 0)
                tryCompare(flows.messageBar, "text", data.message)
            else
                verify(!flows.messageBar.visible)
            compare(testScope.fileExists(path), data.backedUp)
            if (data.backedUp)
                compare(testScope.backupIds(path, "phrase"), ["d1", "d2"])
        }

        function test_importDialogAsksForAPassword() {
            const started = []
            const dialog = createTemporaryObject(importDialogComponent, root, {
                startImport: password => { started.push(password); return "" }
            })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Enter Backup Password")

            press(dialog, "importButton")
            compare(started.length, 0)
            compare(dialog.errorText, "Please enter a password")
            const field = part(dialog, "passwordField")
            const underField = findChild(field, "errorText")
            verify(underField.visible)
            compare(underField.text, "Please enter a password")
            verify(part(dialog, "errorRow").visible)
            compare(part(dialog, "errorRowText").text, "Please enter a password")
            verify(dialog.opened)

            // Enter in the field does what the button does.
            field.text = "phrase"
            field.input.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(started, ["phrase"])
            compare(dialog.errorText, "")
            verify(!part(dialog, "errorRow").visible)
            verify(dialog.busy)
        }

        function test_busyImportDialogCannotBeClosed() {
            const started = []
            const dialog = createTemporaryObject(importDialogComponent, root, {
                startImport: password => { started.push(password); return "" }
            })
            dialog.open()
            tryCompare(dialog, "opened", true)
            part(dialog, "passwordField").text = "phrase"
            press(dialog, "importButton")
            verify(dialog.busy)

            verify(!part(dialog, "cancelButton").enabled)
            verify(!part(dialog, "importButton").enabled)
            verify(!part(dialog, "passwordField").enabled)
            verify(part(dialog, "importProgress").visible)
            keyClick(Qt.Key_Escape)
            mouseClick(root, 5, 5)
            press(dialog, "cancelButton")
            press(dialog, "importButton")
            wait(50)
            verify(dialog.opened)
            compare(started.length, 1)

            // Only the import closes it.
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        // A form: Escape and its buttons close it, a stray tap outside does not.
        function test_idleImportDialogCloses_data() {
            return [
                { tag: "escape", how: "escape", closes: true },
                { tag: "tap outside", how: "outside", closes: false },
                { tag: "cancel", how: "cancel", closes: true }
            ]
        }

        function test_idleImportDialogCloses(data) {
            const dialog = createTemporaryObject(importDialogComponent, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            if (data.how === "escape")
                keyClick(Qt.Key_Escape)
            else if (data.how === "outside")
                mouseClick(root, 5, 5)
            else
                press(dialog, "cancelButton")
            if (data.closes) {
                tryCompare(dialog, "visible", false)
            } else {
                wait(200)
                verify(dialog.visible)
            }
        }

        function test_importThatCannotStartShowsWhy_data() {
            return [
                { tag: "wrong password", failure: "Exception: Invalid password or corrupted file",
                  shown: "Invalid password or corrupted file" },
                { tag: "unparsable", failure: "FormatException: could not parse the file",
                  shown: "Unable to parse the backup file format" },
                { tag: "anything else", failure: "Exception: Initialize in main",
                  shown: "Import failed: Exception: Initialize in main" }
            ]
        }

        function test_importThatCannotStartShowsWhy(data) {
            const dialog = createTemporaryObject(importDialogComponent, root, {
                startImport: password => data.failure
            })
            dialog.open()
            tryCompare(dialog, "opened", true)
            part(dialog, "passwordField").text = "phrase"
            press(dialog, "importButton")
            verify(!dialog.busy)
            compare(dialog.errorText, data.shown)
            compare(part(dialog, "errorRowText").text, data.shown)
            verify(part(dialog, "passwordField").enabled)
        }

        // Leaves a backup of the accounts at a new path and empties the account list.
        function backupThenClear(accountList, password) {
            testScope.setAccounts(accountList)
            const path = newPath()
            compare(BackupActions.exportCodes(password, fileUrl(path)), "")
            testScope.setAccounts([])
            return path
        }

        function startImport(flows, path, password) {
            fakeChooser.openAnswer = fileUrl(path)
            flows.startImport()
            const dialog = dialogOf(flows, "importDialog")
            part(dialog, "passwordField").text = password
            press(dialog, "importButton")
            return dialog
        }

        function test_categoryDialogKeepsOrAssigns_data() {
            return [
                { tag: "keep original", button: "keepOriginalButton", choose: "",
                  expected: "Work" },
                { tag: "assign the predefined category", button: "assignCategoryButton",
                  choose: "Mine", expected: "Mine" },
                { tag: "assign another custom category", button: "assignCategoryButton",
                  choose: "Home", expected: "Home" }
            ]
        }

        function test_categoryDialogKeepsOrAssigns(data) {
            // New categories take the clock's time as their id.
            testScope.addCategory("Work")
            testScope.setNow(testScope.now() + 1)
            testScope.addCategory("Home")
            testScope.setDefaultCategoryLabel("Mine")
            // Enough accounts for a file of more than 10000 bytes, and one outside the choice.
            const list = accounts(40, "Work")
            list.push({ id: "plain", name: "Plain" })
            const path = backupThenClear(list, "phrase")
            const flows = createTemporaryObject(flowsComponent, root)

            const importDialog = startImport(flows, path, "phrase")
            const choice = dialogOf(flows, "importCategoryDialog")
            verify(!importDialog.opened)
            compare(choice.title, "Assign Category")
            // The predefined category keeps its original name in the question...
            compare(part(choice, "categoryDialogText").text,
                    "You have imported 40 codes that are assigned to categories other than \"Personal\".")
            // ...and shows its current one in the list.
            const box = part(choice, "categoryBox")
            compare(box.currentText, "Mine")
            compare(choice.categories.map(category => category.label), ["Mine", "Work", "Home"])
            keyClick(Qt.Key_Escape)
            mouseClick(root, 5, 5)
            verify(choice.opened)

            if (data.choose.length > 0)
                box.currentIndex = box.indexOfValue(categoryIdOf(data.choose))
            press(choice, data.button)
            const success = dialogOf(flows, "importSuccessDialog")
            compare(part(success, "importedCountText").text, "Successfully imported 41 codes")
            verify(part(success, "categoriesRestoredText").visible)

            compare(testScope.ids().length, 41)
            compare(testScope.account("acc-0").category, categoryIdOf(data.expected))
            compare(testScope.account("acc-39").category, categoryIdOf(data.expected))
            compare(testScope.account("plain").category, "default")
            press(success, "closeButton")
            tryCompare(flows, "openedDialog", null)
        }

        function test_categoryChoiceWaitsForThePasswordDialogToGo_data() {
            return [
                { tag: "page stays", pageGoes: false },
                { tag: "page goes before the category dialog", pageGoes: true }
            ]
        }

        function test_categoryChoiceWaitsForThePasswordDialogToGo(data) {
            testScope.addCategory("Work")
            // Enough accounts for a file of more than 10000 bytes.
            const path = backupThenClear(accounts(40, "Work"), "phrase")
            const flows = createTemporaryObject(flowsComponent, root)

            const pressedAt = Date.now()
            startImport(flows, path, "phrase")
            // The password dialog has gone, and the category dialog is still to come.
            tryCompare(flows, "openedDialog", null)
            if (data.pageGoes) {
                flows.destroy()
                wait(500)
                compare(testScope.ids(), [])
                return
            }
            const choice = dialogOf(flows, "importCategoryDialog")
            verify(Date.now() - pressedAt >= 300, "opened after " + (Date.now() - pressedAt) + " ms")
            press(choice, "keepOriginalButton")
            const success = dialogOf(flows, "importSuccessDialog")
            compare(part(success, "importedCountText").text, "Successfully imported 40 codes")
            compare(testScope.ids().length, 40)
            press(success, "closeButton")
            tryCompare(flows, "openedDialog", null)
        }

        function test_failedImportShowsARedMessage() {
            const path = backupThenClear([{ id: "i1", name: "One" }], "phrase")
            testScope.setAccounts([{ id: "kept", name: "Kept" }])
            const flows = createTemporaryObject(flowsComponent, root)

            const dialog = startImport(flows, path, "not the phrase")
            tryCompare(flows.messageBar, "text", "Invalid password or corrupted file")
            compare(flows.messageBar.kind, MessageBar.ImportFailure)
            compare(flows.messageBar.actionText, "Dismiss")
            compare(flows.messageBar.duration, 8000)
            tryCompare(flows, "openedDialog", null)
            verify(!dialog.opened)
            compare(testScope.ids(), ["kept"])
        }

        function test_fileThatCannotBeChosenEndsTheImport_data() {
            return [
                { tag: "open dialog cancelled", answer: "", message: "" },
                { tag: "file cannot be read", answer: "file:///nonexistent/backup.tmsl",
                  message: "Failed to select file" }
            ]
        }

        function test_fileThatCannotBeChosenEndsTheImport(data) {
            const flows = createTemporaryObject(flowsComponent, root)
            fakeChooser.openAnswer = data.answer
            flows.startImport()
            wait(50)
            compare(flows.openedDialog, null)
            if (data.message.length > 0)
                compare(flows.messageBar.text, data.message)
            else
                verify(!flows.messageBar.visible)
        }

        function writeText(name, text) {
            const path = testScope.temporaryPath(name)
            verify(testScope.writeTextFile(path, text))
            return path
        }

        // One account to add, one counter-based, one already here: the review offers only the
        // first, the summary names why the others stayed out.
        function test_foreignImportReviewsThenSummarises() {
            testScope.setAccounts([{ id: "here", name: "Here", secret: "MFRGGZDFMZTWQ2LK" }])
            const path = writeText("accounts.txt",
                                   "otpauth://totp/Shop:ann?secret=GEZDGNBVGY3TQOJQ&issuer=Shop\n"
                                   + "otpauth://hotp/Old:bob?secret=JBSWY3DPEHPK3PXP&counter=1\n"
                                   + "otpauth://totp/Here?secret=MFRGGZDFMZTWQ2LK\n")
            const flows = createTemporaryObject(flowsComponent, root)
            fakeChooser.openAnswer = fileUrl(path)

            flows.startForeignImport()

            compare(fakeChooser.openKind, "export")
            const review = dialogOf(flows, "foreignReviewDialog")
            compare(part(review, "reviewHeading").text, "Found in the otpauth link list file:")
            compare(review.review.rowCount(), 3)
            compare(review.review.chosenCount, 1)
            press(review, "addChosenButton")
            const summary = dialogOf(flows, "foreignImportSummaryDialog")
            compare(summary.summary, "Imported 1 account; skipped 2\n"
                    + "Counter-based (HOTP) accounts are not supported (1)\nAlready added (1)")
            compare(part(summary, "summaryHeadline").text, "Imported 1 account; skipped 2")
            compare(testScope.ids().length, 2)
        }

        function test_foreignImportCancelledAddsNothing() {
            const path = writeText("one.txt", "otpauth://totp/Shop:ann?secret=GEZDGNBVGY3TQOJQ\n")
            const flows = createTemporaryObject(flowsComponent, root)
            fakeChooser.openAnswer = fileUrl(path)

            flows.startForeignImport()
            const review = dialogOf(flows, "foreignReviewDialog")
            press(review, "cancelButton")

            tryCompare(flows, "openedDialog", null)
            compare(testScope.ids(), [])
        }

        function test_foreignImportOfABackupGoesTheBackupWay() {
            const path = backupThenClear([{ id: "b1", name: "One" }], "phrase")
            const flows = createTemporaryObject(flowsComponent, root)
            fakeChooser.openAnswer = fileUrl(path)

            flows.startForeignImport()

            const dialog = dialogOf(flows, "importDialog")
            part(dialog, "passwordField").text = "phrase"
            press(dialog, "importButton")
            tryVerify(() => testScope.ids().length === 1 && testScope.ids()[0] === "b1", 5000)
        }

        function test_foreignImportRefusesWhatItCannotRead_data() {
            return [
                { tag: "random JSON", text: '{"hello":1}',
                  message: "The file is JSON but not an export Tamsel can read" },
                { tag: "empty file", text: "", message: "The file is empty" },
                { tag: "damaged Aegis export", text: '{"header":{"slots":null},"db":{}}',
                  message: "This Aegis file cannot be read: its entry list is missing" }
            ]
        }

        function test_foreignImportRefusesWhatItCannotRead(data) {
            const path = writeText("refused-" + data.tag.replace(/ /g, "-") + ".json", data.text)
            const flows = createTemporaryObject(flowsComponent, root)
            fakeChooser.openAnswer = fileUrl(path)

            flows.startForeignImport()

            tryCompare(flows.messageBar, "text", data.message)
            wait(50)
            verify(flows.openedDialog === null
                   || flows.openedDialog.objectName !== "foreignReviewDialog")
            compare(testScope.ids(), [])
        }

        function test_restartNowClosesThePagesAndStartsAgain() {
            const path = backupThenClear([{ id: "r1", name: "One" }], "phrase")
            const page = pages.push(pageWithFlows)
            const flows = page.flows
            startImport(flows, path, "phrase")
            const success = dialogOf(flows, "importSuccessDialog")
            compare(part(success, "importedCountText").text, "Successfully imported 1 codes")
            verify(!part(success, "categoriesRestoredText").visible)

            const pressedAt = Date.now()
            press(success, "restartButton")
            tryCompare(pages, "depth", 1)
            compare(testScope.processCalls().length, 0)
            tryVerify(() => testScope.processCalls().length === 2, 2000)
            verify(Date.now() - pressedAt >= 450, "ended after " + (Date.now() - pressedAt) + " ms")
            const [start, exit] = testScope.processCalls()
            compare(start.action, "start")
            compare(start.program, testScope.applicationFilePath())
            compare(start.arguments, testScope.applicationArguments())
            compare(exit.action, "exit")
            compare(exit.code, 0)
            compare(testScope.ids(), ["r1"])
        }
    }
}
