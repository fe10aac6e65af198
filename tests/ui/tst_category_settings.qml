import QtQuick
import QtTest
import Tamsel

// The categories section of the settings and its dialogs: what each dialog stores, the name
// check, the icon choice and auto-detection, the rows and what tapping them asks for.
Item {
    id: root

    width: 520
    height: 720

    MessageBar {
        id: messages
    }

    TestCase {
        id: testCase

        name: "CategorySettings"
        when: windowShown

        Component { id: sectionComponent; CategoriesSection { width: root.width; messageBar: messages } }
        Component { id: signalSpy; SignalSpy {} }

        // The service's address is a setting (a refusing local one in these tests); what matters
        // is the domain and the size.
        readonly property string detectedPath: "/s2/favicons?domain=example.com&sz=64"
        readonly property string imageAddress: "https://127.0.0.1:9/bank.png"

        function cleanup() {
            testScope.removeCategories()
            testScope.setDefaultCategoryLabel("Personal")
            messages.dismiss()
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(signalSpy, testCase,
                                         { target: target, signalName: signalName })
        }

        // Every custom category gets the clock's time as id, so the clock moves on first.
        function addStoredCategory(label, codePoint, url) {
            testScope.setNow(testScope.now() + 1)
            testScope.addCategoryWithIcon(label, codePoint, url)
            const categories = testScope.categoryDetails()
            return categories[categories.length - 1].id
        }

        function makeSection() {
            const section = createTemporaryObject(sectionComponent, root)
            waitForItemPolished(section)
            return section
        }

        function part(owner, objectName) {
            const found = findChild(owner.contentItem ?? owner, objectName)
                          || findChild(owner, objectName)
            verify(found, objectName)
            return found
        }

        // Presses the button and waits for the dialog it opens.
        function openDialog(section, buttonOwner, buttonName, dialogName) {
            mouseClick(part(buttonOwner, buttonName))
            const dialog = findChild(section, dialogName)
            verify(dialog, dialogName)
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function openAdd(section) {
            testScope.setNow(testScope.now() + 1)
            return openDialog(section, section, "addCategoryTile", "addCategoryDialog")
        }

        function openEdit(section, id) {
            return openDialog(section, part(section, "categoryTile-" + id), "editCategoryButton",
                              "editCategoryDialog")
        }

        function confirm(dialog) {
            mouseClick(part(dialog, "confirmButton"))
        }

        function closed(dialog) {
            tryVerify(() => !dialog || !dialog.visible, 1000, "the dialog closes")
        }

        function chooseIcon(dialog, codePoint) {
            mouseClick(part(dialog, "chooseIconButton"))
            const chooser = findChild(dialog.contentItem, "selectIconDialog")
            verify(chooser, "Select Icon opens")
            tryCompare(chooser, "opened", true)
            compare(chooser.title, "Select Icon")
            mouseClick(part(chooser, "iconOption-" + codePoint))
            closed(chooser)
        }

        function test_addStoresTrimmedName_data() {
            return [
                { tag: "Add button", name: "  Bank  ", byEnter: false, stored: "Bank" },
                { tag: "Enter in the field", name: "\tBank account ", byEnter: true,
                  stored: "Bank account" }
            ]
        }

        function test_addStoresTrimmedName(data) {
            const section = makeSection()
            const dialog = openAdd(section)
            compare(dialog.title, "Add Category")
            compare(part(dialog, "confirmButton").text, "Add")
            const field = part(dialog, "categoryNameField")
            verify(field.input.activeFocus, "the name field has the keyboard")
            field.text = data.name

            if (data.byEnter)
                keyClick(Qt.Key_Return)
            else
                confirm(dialog)

            closed(dialog)
            const stored = testScope.categoryDetails()
            compare(stored.length, 1)
            compare(stored[0].label, data.stored)
            compare(stored[0].icon, CategorySettings.folderIcon)
            compare(stored[0].customIconUrl, null)
            compare(part(section, "categoryTile-" + stored[0].id).text, data.stored)
        }

        function test_emptyNameRefused_data() {
            return [
                { tag: "Add, nothing typed", dialog: "add", name: "", byEnter: false },
                { tag: "Add, blanks only, Enter", dialog: "add", name: "   ", byEnter: true },
                { tag: "Save in edit", dialog: "edit", name: " ", byEnter: false },
                { tag: "Save in edit default", dialog: "default", name: "  ", byEnter: false }
            ]
        }

        function test_emptyNameRefused(data) {
            const id = addStoredCategory("Work", 0xe943, "")
            const section = makeSection()
            let dialog
            let field
            if (data.dialog === "add") {
                dialog = openAdd(section)
                field = part(dialog, "categoryNameField")
            } else if (data.dialog === "edit") {
                dialog = openEdit(section, id)
                field = part(dialog, "categoryNameField")
            } else {
                dialog = openDialog(section, section, "editDefaultCategoryButton",
                                    "editDefaultCategoryDialog")
                field = part(dialog, "defaultCategoryNameField")
            }
            compare(field.errorText, "", "no message before the button is pressed")
            field.text = data.name

            if (data.byEnter)
                keyClick(Qt.Key_Return)
            else
                confirm(dialog)

            compare(field.errorText, "Please enter a category name")
            verify(dialog.visible, "the dialog stays")
            const stored = testScope.categoryDetails()
            compare(stored.length, 1)
            compare(stored[0].label, "Work")
            compare(testScope.defaultCategoryLabel(), "Personal")
            keyClick(Qt.Key_Escape)
            closed(dialog)
        }

        function test_autoDetect_data() {
            return [
                { tag: "service name, account and 2FA", name: "Example (work) 2FA",
                  message: "", detected: true },
                { tag: "typed domain", name: " example.org ", message: "", detected: true },
                { tag: "only Login", name: "Login",
                  message: "Could not detect domain from category name", detected: false },
                { tag: "no name", name: "",
                  message: "Please enter a category name first", detected: false },
                { tag: "blanks only", name: "   ",
                  message: "Please enter a category name first", detected: false }
            ]
        }

        function test_autoDetect(data) {
            const section = makeSection()
            const dialog = openAdd(section)
            part(dialog, "categoryNameField").text = data.name

            mouseClick(part(dialog, "autoDetectButton"))

            if (data.message.length > 0) {
                tryCompare(messages, "opened", true)
                compare(messages.text, data.message)
                compare(messages.duration, 4000)
            } else {
                verify(!messages.visible, "no message")
            }
            const preview = part(dialog, "categoryIconPreview")
            if (data.detected) {
                verify(preview.imageUrl.startsWith("https://")
                       && preview.imageUrl.endsWith(detectedPath), preview.imageUrl)
                compare(preview.codePoint, CategorySettings.globeIcon)
            } else {
                compare(preview.imageUrl, null)
                compare(preview.codePoint, CategorySettings.folderIcon)
            }

            if (data.name.trim().length === 0)
                return
            const shownIcon = preview.codePoint
            confirm(dialog)
            closed(dialog)
            const stored = testScope.categoryDetails()
            compare(stored.length, 1)
            compare(stored[0].icon, shownIcon)
            if (data.detected)
                verify(stored[0].customIconUrl.endsWith(detectedPath), stored[0].customIconUrl)
            else
                compare(stored[0].customIconUrl, null)
        }

        function test_choosingAnIconClearsTheAddress() {
            const section = makeSection()
            const dialog = openAdd(section)
            part(dialog, "categoryNameField").text = "Example"
            mouseClick(part(dialog, "autoDetectButton"))
            const preview = part(dialog, "categoryIconPreview")
            verify(preview.imageUrl !== null, "an address was detected")

            chooseIcon(dialog, 0xea28)

            compare(preview.imageUrl, null)
            compare(preview.codePoint, 0xea28)
            verify(dialog.visible, "the category dialog stays open")
            confirm(dialog)
            closed(dialog)
            const stored = testScope.categoryDetails()
            compare(stored[0].icon, 0xea28)
            compare(stored[0].customIconUrl, null)
        }

        function test_selectIconOffersTheTenGlyphs() {
            const section = makeSection()
            const dialog = openAdd(section)
            mouseClick(part(dialog, "chooseIconButton"))
            const chooser = findChild(dialog.contentItem, "selectIconDialog")
            tryCompare(chooser, "opened", true)

            for (const codePoint of CategorySettings.offeredIcons)
                verify(part(chooser, "iconOption-" + codePoint).visible, codePoint.toString(16))

            // Closing without a choice changes nothing.
            keyClick(Qt.Key_Escape)
            closed(chooser)
            verify(dialog.visible, "only the icon choice closed")
            compare(part(dialog, "categoryIconPreview").codePoint, CategorySettings.folderIcon)
        }

        function test_edit_data() {
            return [
                { tag: "label only: the address stays", name: " Savings ", icon: 0,
                  url: imageAddress },
                { tag: "new icon: the address goes", name: "Savings", icon: 0xe227, url: null }
            ]
        }

        function test_edit(data) {
            const id = addStoredCategory("Bank", 0xe870, imageAddress)
            const section = makeSection()
            const row = part(section, "categoryTile-" + id)
            compare(row.imageUrl, imageAddress)
            const dialog = openEdit(section, id)
            compare(dialog.title, "Edit Category")
            compare(part(dialog, "confirmButton").text, "Save")
            const field = part(dialog, "categoryNameField")
            compare(field.text, "Bank")
            compare(part(dialog, "categoryIconPreview").imageUrl, imageAddress)
            field.text = data.name
            if (data.icon)
                chooseIcon(dialog, data.icon)

            confirm(dialog)

            closed(dialog)
            const stored = testScope.categoryDetails()
            compare(stored.length, 1)
            compare(stored[0].id, id)
            compare(stored[0].label, "Savings")
            compare(stored[0].icon, data.icon || 0xe870)
            compare(stored[0].customIconUrl, data.url)
            const updated = part(section, "categoryTile-" + id)
            compare(updated.text, "Savings")
            compare(updated.imageUrl, data.url ?? "")
        }

        function test_closingDiscards_data() {
            return [
                { tag: "Cancel", close: dialog => mouseClick(part(dialog, "cancelButton")) },
                { tag: "Escape", close: () => keyClick(Qt.Key_Escape) }
            ]
        }

        function test_closingDiscards(data) {
            const id = addStoredCategory("Bank", 0xe870, imageAddress)
            const section = makeSection()
            const dialog = openEdit(section, id)
            part(dialog, "categoryNameField").text = "Savings"
            chooseIcon(dialog, 0xe021)

            data.close(dialog)

            closed(dialog)
            const stored = testScope.categoryDetails()
            compare(stored[0].label, "Bank")
            compare(stored[0].icon, 0xe870)
            compare(stored[0].customIconUrl, imageAddress)
        }

        function test_delete_data() {
            return [
                { tag: "Delete", button: "confirmButton", left: ["Shop"] },
                { tag: "Cancel", button: "cancelButton", left: ["Bank", "Shop"] }
            ]
        }

        function test_delete(data) {
            const id = addStoredCategory("Bank", 0xe870, "")
            addStoredCategory("Shop", 0xf1cc, "")
            const section = makeSection()
            const dialog = openDialog(section, part(section, "categoryTile-" + id),
                                      "deleteCategoryButton", "deleteCategoryDialog")
            compare(dialog.title, "Delete Category")
            compare(part(dialog, "confirmMessage").text,
                    "Are you sure you want to delete \"Bank\"?")
            compare(part(dialog, "confirmButton").text, "Delete")

            mouseClick(part(dialog, data.button))

            closed(dialog)
            compare(testScope.categoryDetails().map(category => category.label), data.left)
        }

        function test_editDefaultUpdatesTheRow() {
            const section = makeSection()
            const row = part(section, "defaultCategoryTile")
            compare(row.text, "Personal")
            compare(row.subtitle, "Default category can be renamed")
            const dialog = openDialog(section, section, "editDefaultCategoryButton",
                                      "editDefaultCategoryDialog")
            compare(dialog.title, "Edit Default Category")
            const field = part(dialog, "defaultCategoryNameField")
            compare(field.label, "Default Category Name")
            compare(field.text, "Personal")
            field.text = "  Family "

            confirm(dialog)

            compare(row.text, "Family", "at once, without waiting for the store")
            closed(dialog)
            compare(testScope.defaultCategoryLabel(), "Family")
        }

        function test_tapSelectsCategory_data() {
            return [
                { tag: "default row", custom: false },
                { tag: "custom row", custom: true }
            ]
        }

        function test_tapSelectsCategory(data) {
            const id = addStoredCategory("Bank", 0xe870, "")
            const section = makeSection()
            const selected = spyOn(section, "categorySelected")
            const row = part(section, data.custom ? "categoryTile-" + id : "defaultCategoryTile")
            if (data.custom)
                compare(row.subtitle, "Custom category")

            mouseClick(row)

            compare(selected.count, 1)
            compare(selected.signalArguments[0][0], data.custom ? "custom_" + id : "default")
        }

        function test_rowButtonsDoNotSelect() {
            const id = addStoredCategory("Bank", 0xe870, "")
            const section = makeSection()
            const selected = spyOn(section, "categorySelected")
            const dialog = openEdit(section, id)

            keyClick(Qt.Key_Escape)

            closed(dialog)
            compare(selected.count, 0)
        }
    }
}
