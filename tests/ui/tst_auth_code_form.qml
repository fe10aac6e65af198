import QtQuick
import QtTest
import Tamsel

// Adding and editing accounts by hand: the checks made on submit, the name with its issuer, the
// record handed to the accounts, the category, icon and colour choices, and the sheet and dialog
// around the form. Secrets are compared with verify(), so a failure never prints one.
Item {
    id: root

    width: 600
    height: 800

    readonly property string validSecret: "JBSWY3DPEHPK3PXP"
    readonly property double start: 1700000000000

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

    Component {
        id: addSheet

        AddAuthCodeSheet {}
    }

    Component {
        id: editDialog

        EditAuthCodeDialog {}
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        id: testCase

        name: "AuthCodeForm"
        when: windowShown

        // What a test made, taken down before the categories are: an open form would make its
        // chosen category again.
        property var made: []

        function init() {
            testScope.setNow(root.start)
        }

        function make(component, properties) {
            const object = createTemporaryObject(component, root, properties || {})
            made.push(object)
            return object
        }

        function cleanup() {
            for (const object of made)
                object.destroy()
            made = []
            wait(0)
            testScope.setAccounts([])
            testScope.removeCategories()
            testScope.setDefaultCategoryLabel("Personal")
            testScope.takeLog()
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(signalSpy, testCase,
                                         { target: target, signalName: signalName })
        }

        function field(form, objectName) {
            return findChild(form, objectName)
        }

        function fill(form, name, issuer, secret) {
            field(form, "nameField").text = name
            field(form, "issuerField").text = issuer
            field(form, "secretField").text = secret
        }

        function submit(form) {
            const button = findChild(form, "submitButton")
            mouseClick(button)
        }

        function typeText(text) {
            for (const character of text)
                keyClick(character)
        }

        // A custom category made at its own instant, so two get different ids.
        function addCategory(label, at) {
            testScope.setNow(at)
            testScope.addCategory(label)
            testScope.setNow(root.start)
            const made = testScope.categories().find(category => category.label === label)
            return "custom_" + made.id
        }

        // The picker a form opened, once it is there.
        function dialogOf(form, objectName) {
            tryVerify(() => form._openedDialog !== null, 1000)
            compare(form._openedDialog.objectName, objectName)
            return form._openedDialog
        }

        function test_fieldsAreCheckedOnSubmit_data() {
            return [
                { tag: "name of spaces only", name: "   ", secret: root.validSecret,
                  nameError: "Please enter a name", secretError: "" },
                { tag: "secret of spaces only", name: "GitHub", secret: "   ",
                  nameError: "", secretError: "Please enter a secret key" },
                { tag: "both empty", name: "", secret: "",
                  nameError: "Please enter a name", secretError: "Please enter a secret key" },
                { tag: "tab inside the secret", name: "GitHub", secret: "JBSW\tY3DP",
                  nameError: "", secretError: "Invalid secret key" },
                { tag: "hyphen in the secret", name: "GitHub", secret: "JBSW-Y3DP",
                  nameError: "", secretError: "Invalid secret key" },
                { tag: "digits outside the alphabet", name: "GitHub", secret: "0189",
                  nameError: "", secretError: "Invalid secret key" },
                { tag: "empty name and undecodable secret: the name stops it first", name: "",
                  secret: "0189", nameError: "Please enter a name", secretError: "" }
            ]
        }

        function test_fieldsAreCheckedOnSubmit(data) {
            const form = make(newForm)
            const submitted = spyOn(form, "submitted")
            fill(form, data.name, "", data.secret)
            submit(form)

            const nameError = findChild(field(form, "nameField"), "errorText")
            const secretError = findChild(field(form, "secretField"), "errorText")
            compare(nameError.visible, data.nameError.length > 0)
            compare(nameError.text, data.nameError)
            compare(secretError.visible, data.secretError.length > 0)
            compare(secretError.text, data.secretError)
            compare(testScope.ids(), [])
            compare(submitted.count, 0)
            // What was typed stays.
            compare(field(form, "nameField").text, data.name)
            verify(field(form, "secretField").text === data.secret)
        }

        function test_errorsChangeOnlyOnSubmit() {
            const form = make(newForm)
            fill(form, "", "", "0189")
            submit(form)
            compare(form.model.nameError, "Please enter a name")

            // Typing neither clears nor adds messages.
            field(form, "nameField").text = "GitHub"
            field(form, "secretField").text = ""
            compare(form.model.nameError, "Please enter a name")
            compare(form.model.secretFieldError, "")

            field(form, "secretField").text = "0189"
            submit(form)
            compare(form.model.nameError, "")
            compare(form.model.secretFieldError, "Invalid secret key")

            // The decode error stays while the form is open; a missing secret shows first.
            field(form, "secretField").text = "  "
            submit(form)
            compare(form.model.secretFieldError, "Please enter a secret key")
            field(form, "nameField").text = " "
            field(form, "secretField").text = "0189"
            submit(form)
            compare(form.model.secretFieldError, "Invalid secret key")
            compare(testScope.ids(), [])

            const submitted = spyOn(form, "submitted")
            field(form, "nameField").text = "GitHub"
            field(form, "secretField").text = root.validSecret
            submit(form)
            compare(submitted.count, 1)
            compare(testScope.ids(), [String(root.start)])
        }

        function test_nameCarriesTheIssuer_data() {
            return [
                { tag: "issuer given", name: "alice", issuer: "Example", stored: "Example (alice)" },
                { tag: "issuer left empty", name: "alice", issuer: "", stored: "alice" },
                { tag: "issuer of spaces only", name: "alice", issuer: "   ", stored: "alice" },
                { tag: "both trimmed", name: "  alice  ", issuer: " Example ",
                  stored: "Example (alice)" }
            ]
        }

        function test_nameCarriesTheIssuer(data) {
            const form = make(newForm)
            fill(form, data.name, data.issuer, root.validSecret)
            submit(form)
            compare(testScope.account(String(root.start)).name, data.stored)
        }

        function test_newAccountRecord() {
            testScope.setAccounts([{ id: "earlier", name: "Earlier" }])
            const now = root.start + 12345
            testScope.setNow(now)
            const form = make(newForm)
            fill(form, "alice", "", "  jbsw y3dp ehpk 3pxp \t")
            submit(form)

            const id = String(now)
            compare(testScope.ids(), ["earlier", id])
            const account = testScope.account(id)
            verify(account.secret === "jbsw y3dp ehpk 3pxp", "the secret is stored trimmed only")
            compare(account.currentCode, testScope.codeFor(root.validSecret))
            compare(account.validUntil, Math.floor(now / 30000) * 30000 + 30000)
            compare(account.color, 0xFF1E88E5)
            compare(account.category, "default")
            compare(account.customIconUrl, undefined)
            compare(account.predefinedIcon, undefined)
            // After the one account there already.
            compare(account.sortOrder, testScope.account("earlier").sortOrder + 1)
        }

        function test_editingSplitsTheStoredName_data() {
            return [
                { tag: "issuer and account", stored: "A (b)", name: "b", issuer: "A" },
                { tag: "made without an issuer, ending in parentheses", stored: "Work (old)",
                  name: "old", issuer: "Work" },
                { tag: "no parentheses", stored: "GitHub", name: "GitHub", issuer: "" },
                { tag: "line break", stored: "First\nSecond (x)", name: "First\nSecond (x)",
                  issuer: "" }
            ]
        }

        function test_editingSplitsTheStoredName(data) {
            testScope.setAccounts([{ id: "edited", name: data.stored }])
            const form = make(editForm)
            compare(field(form, "nameField").text, data.name)
            compare(field(form, "issuerField").text, data.issuer)
            compare(findChild(form, "submitButton").text, "Update")

            submit(form)
            compare(testScope.account("edited").name, data.stored)
        }

        function test_editingKeepsIdAndSortOrder() {
            testScope.setAccounts([
                { id: "first", name: "First" },
                { id: "edited", name: "Old", secret: "GEZDGNBVGY3TQOJQ" },
                { id: "last", name: "Last" }
            ])
            const sortOrder = testScope.account("edited").sortOrder
            const form = make(editForm)
            verify(field(form, "secretField").text === "GEZDGNBVGY3TQOJQ")
            fill(form, "new", "Issuer", root.validSecret)
            submit(form)

            compare(testScope.ids(), ["first", "edited", "last"])
            const account = testScope.account("edited")
            compare(account.name, "Issuer (new)")
            compare(account.sortOrder, sortOrder)
            verify(account.secret === root.validSecret)
            compare(account.currentCode, testScope.codeFor(root.validSecret))
        }

        function test_categoryChoice_data() {
            return [
                { tag: "custom category stays selected", category: "Work", choose: "",
                  expected: "Work" },
                { tag: "default category chosen instead", category: "Work", choose: "default",
                  expected: "default" },
                { tag: "custom category chosen from the list", category: "", choose: "Travel",
                  expected: "Travel" }
            ]
        }

        function test_categoryChoice(data) {
            const ids = {
                default: "default",
                Work: addCategory("Work", root.start + 1),
                Travel: addCategory("Travel", root.start + 2)
            }
            const labels = { default: "Personal", Work: "Work", Travel: "Travel" }
            testScope.setAccounts([{ id: "edited", name: "GitHub", category: data.category }])
            const form = make(editForm)
            const box = findChild(form, "categoryBox")
            compare(box.displayText, labels[data.category || "default"])

            if (data.choose) {
                mouseClick(box)
                tryCompare(box.popup, "opened", true)
                const entry = findChild(box.popup.contentItem,
                                        "comboBoxEntry-" + ids[data.choose])
                verify(entry)
                mouseClick(entry)
                tryCompare(box.popup, "visible", false)
            }
            compare(box.displayText, labels[data.expected])
            submit(form)
            const account = testScope.account("edited")
            compare(account.category, ids[data.expected])
            compare(account.categoryLabel, labels[data.expected])
        }

        function test_categoriesOffered() {
            addCategory("Work", root.start + 1)
            testScope.setDefaultCategoryLabel("Home")
            const form = make(newForm)
            const box = findChild(form, "categoryBox")
            tryCompare(box, "count", 2)
            compare(form.model.categories.map(category => category.label), ["Home", "Work"])
            compare(box.displayText, "Home")

            // A new account carries the label the default category has now.
            fill(form, "GitHub", "", root.validSecret)
            submit(form)
            const account = testScope.account(String(root.start))
            compare(account.category, "default")
            compare(account.categoryLabel, "Home")
        }

        function test_accountOfAVanishedCategoryGetsTheDefault() {
            testScope.setAccounts([{ id: "edited", name: "GitHub", category: "Work" }])
            // The account's category was never made here, so it names no offered entry.
            const form = make(editForm)
            compare(form.model.categoryId, "default")
            compare(findChild(form, "categoryBox").displayText, "Personal")
        }

        function test_missingChosenCategoryIsMadeAgain() {
            addCategory("Travel", root.start + 1)
            testScope.setAccounts([{ id: "edited", name: "GitHub", category: "Travel" }])
            const form = make(editForm)
            verify(form.model.categoryId.startsWith("custom_"))

            testScope.captureLog()
            testScope.setNow(root.start + 2)
            testScope.removeCategories()
            tryCompare(form.model, "categoryId", "default")
            const log = testScope.takeLog()
            compare(log.filter(line => line.startsWith("Creating missing category: ")),
                    ["Creating missing category: Travel"])
            compare(testScope.categories().map(category => category.label), ["Travel"])
            compare(form.model.categories.map(category => category.label),
                    ["Personal", "Travel"])
        }

        function test_iconPickerWithoutResultKeepsTheChoice_data() {
            return [
                { tag: "custom image", account: { customIconUrl: "https://example.com/a.png" },
                  subtitle: "https://example.com/a.png" },
                { tag: "predefined icon", account: { predefinedIcon: "creditCard" },
                  subtitle: "Credit card" },
                { tag: "neither", account: {}, subtitle: "Default favicon" }
            ]
        }

        function test_iconPickerWithoutResultKeepsTheChoice(data) {
            testScope.setAccounts([Object.assign({ id: "edited", name: "GitHub" }, data.account)])
            const form = make(editForm)
            compare(findChild(form, "iconSubtitle").text, data.subtitle)

            mouseClick(findChild(form, "iconRow"))
            const picker = dialogOf(form, "iconPickerDialog")
            tryCompare(picker, "opened", true)
            compare(picker.serviceName, "GitHub")
            compare(picker.predefinedIcon, data.account.predefinedIcon || "")
            compare(picker.customIconUrl, data.account.customIconUrl || null)
            mouseClick(findChild(picker, "closeButton"))
            tryVerify(() => form._openedDialog === null, 1000)

            compare(findChild(form, "iconSubtitle").text, data.subtitle)
            submit(form)
            const account = testScope.account("edited")
            compare(account.customIconUrl, data.account.customIconUrl)
            compare(account.predefinedIcon, data.account.predefinedIcon)
        }

        function test_iconChoiceReplacesTheOther_data() {
            return [
                { tag: "predefined replaces an image", account: { customIconUrl: "https://a/x.png" },
                  result: { predefinedIcon: "lock" }, url: undefined, icon: "lock",
                  subtitle: "Lock" },
                { tag: "image replaces a predefined icon", account: { predefinedIcon: "key" },
                  result: { customIconUrl: "https://a/y.png" }, url: "https://a/y.png",
                  icon: undefined, subtitle: "https://a/y.png" },
                { tag: "unknown icon name changes nothing", account: { predefinedIcon: "key" },
                  result: { predefinedIcon: "Key" }, url: undefined, icon: "key",
                  subtitle: "Key" }
            ]
        }

        function test_iconChoiceReplacesTheOther(data) {
            testScope.setAccounts([Object.assign({ id: "edited", name: "GitHub" }, data.account)])
            const form = make(editForm)
            form._openIconPicker()
            const picker = dialogOf(form, "iconPickerDialog")
            picker.iconChosen(data.result)
            picker.close()
            tryVerify(() => form._openedDialog === null, 1000)

            compare(findChild(form, "iconSubtitle").text, data.subtitle)
            submit(form)
            const account = testScope.account("edited")
            compare(account.customIconUrl, data.url)
            compare(account.predefinedIcon, data.icon)
        }

        // A 2 x 2 red image, so a loading image needs no network.
        readonly property string redPixels: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEUlEQVR4nGP4z8DwH4QZYAwAR8oH+WdZbrcAAAAASUVORK5CYII="

        function test_iconPreview_data() {
            return [
                { tag: "image", account: { customIconUrl: redPixels },
                  shown: FormIconPreview.CustomImage },
                { tag: "image that does not load", account: { customIconUrl: "file:///nonexistent/icon.png" },
                  shown: FormIconPreview.Favicon },
                { tag: "image over a predefined icon", account: { customIconUrl: redPixels,
                  predefinedIcon: "lock" }, shown: FormIconPreview.CustomImage },
                { tag: "predefined icon", account: { predefinedIcon: "lock" },
                  shown: FormIconPreview.PredefinedGlyph },
                { tag: "neither", account: {}, shown: FormIconPreview.Favicon }
            ]
        }

        function test_iconPreview(data) {
            testScope.setAccounts([Object.assign({ id: "edited", name: "GitHub (octo)",
                                                   color: 0xFF4CAF50 }, data.account)])
            const form = make(editForm)
            const preview = findChild(form, "iconPreview")
            tryCompare(preview, "shown", data.shown)
            // Give a failing image its time, then look again.
            wait(50)
            compare(preview.shown, data.shown)
            verify(Qt.colorEqual(preview.color, Qt.rgba(0x4c / 255, 0xaf / 255, 0x50 / 255, 0.1)))
            if (data.shown === FormIconPreview.CustomImage)
                compare(findChild(preview, "previewImage").status, Image.Ready)
            if (data.shown === FormIconPreview.Favicon)
                compare(findChild(preview, "previewFavicon").name, "GitHub")
            if (data.shown === FormIconPreview.PredefinedGlyph) {
                compare(findChild(preview, "previewGlyph").codePoint, 0xe897)
                verify(Qt.colorEqual(findChild(preview, "previewGlyph").color, "#4caf50"))
            }
        }

        function test_iconPreviewFollowsTheServiceName() {
            const form = make(newForm)
            const preview = findChild(form, "iconPreview")
            compare(preview.shown, FormIconPreview.Favicon)
            field(form, "nameField").text = " alice "
            compare(preview.serviceName, "alice")
            field(form, "issuerField").text = " Example "
            compare(preview.serviceName, "Example")
        }

        function test_colourPicker() {
            const form = make(newForm)
            const circle = findChild(form, "colorCircle")
            verify(Qt.colorEqual(circle.color, "#1e88e5"))

            mouseClick(findChild(form, "colorButton"))
            const picker = dialogOf(form, "colorPickerDialog")
            tryCompare(picker, "opened", true)
            verify(Qt.colorEqual(picker.currentColor, "#1e88e5"))
            picker.colorChosen("#4caf50")
            picker.close()
            tryVerify(() => form._openedDialog === null, 1000)
            verify(Qt.colorEqual(circle.color, "#4caf50"))

            fill(form, "GitHub", "", root.validSecret)
            submit(form)
            compare(testScope.colorOf(String(root.start)), 0xFF4CAF50)
        }

        function test_secretIsHiddenUntilShown() {
            const form = make(newForm)
            const secret = field(form, "secretField")
            const eye = findChild(secret, "trailingIconButton")
            compare(secret.echoMode, TextInput.Password)
            compare(eye.codePoint, 0xe8f4)

            mouseClick(eye)
            compare(secret.echoMode, TextInput.Normal)
            compare(eye.codePoint, 0xe8f5)
            mouseClick(eye)
            compare(secret.echoMode, TextInput.Password)
        }

        function test_addSheetFlow() {
            const sheet = make(addSheet)
            sheet.open()
            const chooser = sheet.chooser
            tryCompare(chooser, "opened", true)
            compare(findChild(chooser.contentItem, "sheetTitle").text, "Add 2FA Code")
            compare(sheet.formSheet, null)

            mouseClick(findChild(chooser.contentItem, "enterManuallyEntry"))
            tryVerify(() => sheet.formSheet !== null && sheet.formSheet.opened, 2000)
            compare(chooser.visible, false)
            const formSheet = sheet.formSheet
            compare(formSheet.height, root.height * 0.85)
            const form = findChild(formSheet.contentItem, "addForm")
            tryVerify(() => findChild(form, "nameField").input.activeFocus, 1000,
                      "typing starts in the name field")

            typeText("alice")
            keyClick(Qt.Key_Tab)
            typeText("Example")
            keyClick(Qt.Key_Tab)
            typeText("jbswy3dpehpk3pxp")
            keyClick(Qt.Key_Return)

            tryCompare(sheet, "formSheet", null)
            compare(testScope.ids(), [String(root.start)])
            compare(testScope.account(String(root.start)).name, "Example (alice)")
        }

        function test_addSheetClosesWithoutAdding_data() {
            return [
                { tag: "Escape", how: "escape" },
                { tag: "close button", how: "button" },
                { tag: "click outside", how: "outside" }
            ]
        }

        function test_addSheetClosesWithoutAdding(data) {
            const sheet = make(addSheet)
            sheet.open()
            tryCompare(sheet.chooser, "opened", true)
            sheet._showAddForm()
            tryVerify(() => sheet.formSheet !== null && sheet.formSheet.opened, 2000)
            const formSheet = sheet.formSheet
            const form = findChild(formSheet.contentItem, "addForm")
            tryVerify(() => findChild(form, "nameField").input.activeFocus, 1000)
            typeText("alice")
            findChild(form, "secretField").text = root.validSecret

            if (data.how === "escape")
                keyClick(Qt.Key_Escape)
            else if (data.how === "button")
                mouseClick(findChild(formSheet.contentItem, "sheetCloseButton"))
            else
                mouseClick(root, root.width / 2, 20)
            tryCompare(sheet, "formSheet", null)
            compare(testScope.ids(), [])

            // The next form starts empty.
            sheet._showAddForm()
            tryVerify(() => sheet.formSheet !== null && sheet.formSheet.opened, 2000)
            const next = findChild(sheet.formSheet.contentItem, "addForm")
            compare(findChild(next, "nameField").text, "")
            sheet.formSheet.close()
            tryCompare(sheet, "formSheet", null)
        }

        function test_chooserCloses() {
            const sheet = make(addSheet)
            sheet.open()
            tryCompare(sheet.chooser, "opened", true)
            mouseClick(findChild(sheet.chooser.contentItem, "sheetCloseButton"))
            tryCompare(sheet.chooser, "visible", false)
            compare(sheet.formSheet, null)
        }

        function test_formSheetDragsWithinItsBounds_data() {
            return [
                { tag: "up a little", dy: -0.05, fraction: 0.90 },
                { tag: "up past the top", dy: -0.3, fraction: 0.95 },
                { tag: "down", dy: 0.2, fraction: 0.65 },
                { tag: "down past half", dy: 0.6, fraction: 0.5 }
            ]
        }

        function test_formSheetDragsWithinItsBounds(data) {
            const sheet = make(addSheet)
            sheet._showAddForm()
            tryVerify(() => sheet.formSheet !== null && sheet.formSheet.opened, 2000)
            const formSheet = sheet.formSheet
            const handle = findChild(formSheet.contentItem, "dragHandle")
            // Window coordinates, as the handle moves with the sheet; small steps, so the drag
            // passes the threshold and follows the pointer.
            const from = handle.mapToItem(root, handle.width / 2, handle.height / 2)
            const dy = data.dy * root.height
            const steps = 10
            mousePress(root, from.x, from.y)
            for (let step = 1; step <= steps; ++step)
                mouseMove(root, from.x, from.y + dy * step / steps, 10, Qt.LeftButton)
            mouseRelease(root, from.x, from.y + dy, Qt.LeftButton)
            fuzzyCompare(formSheet.heightFraction, data.fraction, 0.01)
            fuzzyCompare(formSheet.height, root.height * data.fraction, 1)
            formSheet.close()
        }

        function test_editDialog() {
            testScope.setAccounts([{ id: "edited", name: "A (b)" }])
            const dialog = make(editDialog, { accountId: "edited" })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(findChild(dialog, "dialogTitle").text, "Edit 2FA Code")
            verify(dialog.width <= 400)
            verify(dialog.height <= root.height * 0.85)
            const form = findChild(dialog, "editForm")
            tryVerify(() => findChild(form, "nameField").input.activeFocus, 1000)
            compare(findChild(form, "submitButton").text, "Update")

            findChild(form, "nameField").text = "c"
            mouseClick(findChild(form, "submitButton"))
            tryCompare(dialog, "visible", false)
            compare(testScope.account("edited").name, "A (c)")
        }

        function test_editDialogClosesWithoutChange_data() {
            return [
                { tag: "Escape", how: "escape" },
                { tag: "close button", how: "button" }
            ]
        }

        function test_editDialogClosesWithoutChange(data) {
            testScope.setAccounts([{ id: "edited", name: "A (b)" }])
            const dialog = make(editDialog, { accountId: "edited" })
            dialog.open()
            tryCompare(dialog, "opened", true)
            const form = findChild(dialog, "editForm")
            tryVerify(() => findChild(form, "nameField").input.activeFocus, 1000)
            findChild(form, "nameField").text = "changed"
            if (data.how === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(findChild(dialog, "closeButton"))
            tryCompare(dialog, "visible", false)
            compare(testScope.account("edited").name, "A (b)")
        }

        function test_editDialogOfAMissingAccountCloses() {
            const dialog = make(editDialog, { accountId: "gone" })
            dialog.open()
            tryCompare(dialog, "visible", false)
            compare(testScope.ids(), [])
        }
    }
}
