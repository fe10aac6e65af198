import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tamsel

// Pointer input over an open pop-up reaches the pop-up only: a drag or a wheel over a sheet, a
// dialog or a menu, or on the dimmed window around it, neither reorders nor scrolls the accounts
// beneath, which in manual order would store a new order.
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
        name: "PopupPointer"
        when: windowShown

        property var stack
        property var screen

        function init() {
            const accounts = []
            for (let i = 0; i < 14; ++i)
                accounts.push({ id: "id" + i, name: "Account " + i })
            testScope.setAccounts(accounts)
            SortAndFilter.sortOption = SortOption.Manual
            stack = createTemporaryObject(stackComponent, root)
            screen = stack.currentItem
            // Laid out, so the list is taller than the window.
            tryVerify(() => view().count === 14 && view().contentHeight > 2 * view().height)
        }

        function cleanup() {
            testScope.setAccounts([])
        }

        function view() {
            return findChild(screen, "homePage").list.view
        }

        function addSheet() {
            return findChild(screen, "addAuthCodeSheet")
        }

        // Each opens one kind of pop-up over the list and gives it back once it is open.
        function openChooserSheet() {
            screen.addRequested()
            const sheet = addSheet().chooser
            tryCompare(sheet, "opened", true)
            return sheet
        }

        function openFormSheet() {
            addSheet().openForm(null)
            tryVerify(() => addSheet().formSheet && addSheet().formSheet.opened)
            return addSheet().formSheet
        }

        function openEditDialog() {
            screen.editRequested("id1")
            let dialog = null
            tryVerify(() => (dialog = findChild(root, "editAuthCodeDialog")) && dialog.opened)
            return dialog
        }

        function openSortMenu() {
            mouseClick(findChild(screen, "sortMenuButton"))
            const menu = findChild(screen, "sortMenu")
            tryCompare(menu, "opened", true)
            return menu
        }

        function openCardMenu() {
            const card = findChild(screen, "card-id2")
            card.openMenu()
            const menu = findChild(card, "cardMenu")
            tryCompare(menu, "opened", true)
            return menu
        }

        // A point in the window over a card of the list; inside the pop-up, or on the window
        // beside it, as asked.
        function pointOver(popup, inside) {
            const box = popup.background
            const topLeft = box.mapToItem(root, 0, 0)
            const list = view()
            const listTop = list.mapToItem(root, 0, 0).y
            let x = 0
            let y = 0
            if (inside) {
                x = topLeft.x + box.width / 2
                y = Math.max(topLeft.y + 8, listTop + 8)
                verify(y < topLeft.y + box.height - 8, "the pop-up reaches over the list")
            } else {
                // Beside the pop-up where there is room, else above it.
                x = topLeft.x > 24 ? topLeft.x / 2 : root.width / 2
                y = topLeft.x > 24 ? Math.max(topLeft.y, listTop) + 24 : (listTop + topLeft.y) / 2
                verify(y > listTop && y < topLeft.y || topLeft.x > 24, "room beside the pop-up")
            }
            const inList = list.mapFromItem(root, x, y)
            verify(list.itemAt(inList.x, inList.y + list.contentY) !== null, "a card lies beneath")
            return Qt.point(x, y)
        }

        function dragAt(point, distance) {
            mousePress(root, point.x, point.y)
            const steps = 12
            for (let i = 1; i <= steps; ++i)
                mouseMove(root, point.x, point.y + distance * i / steps, 10, Qt.LeftButton)
            mouseRelease(root, point.x, point.y + distance, Qt.LeftButton)
        }

        // The form sheet's handle over a list in manual order: the drag sizes the sheet within its
        // bounds and moves no card beneath.
        function test_sheetHandleOverTheList_data() {
            return [
                { tag: "up grows", dy: -0.05, fraction: 0.90 },
                { tag: "up stops at 95 %", dy: -0.4, fraction: 0.95 },
                { tag: "down shrinks", dy: 0.2, fraction: 0.65 },
                { tag: "down stops at 50 %", dy: 0.6, fraction: 0.5 }
            ]
        }

        function test_sheetHandleOverTheList(data) {
            const order = testScope.ids()
            const sheet = data.gesture === "wheel" ? openEditDialog() : openFormSheet()
            compare(sheet.heightFraction, 0.85)
            const handle = findChild(sheet.contentItem, "dragHandle")
            const from = handle.mapToItem(root, handle.width / 2, handle.height / 2)
            dragAt(from, data.dy * root.height)
            fuzzyCompare(sheet.heightFraction, data.fraction, 0.01)
            fuzzyCompare(sheet.height, root.height * data.fraction, 1)
            compare(testScope.ids(), order)
            compare(view().dragIndex, -1)
            sheet.close()
        }

        // The icon picker over the list: its middle part scrolls by wheel and by drag, down to the
        // last icons and "Custom URL", and the list beneath stays as it was.
        function test_iconPickerScrollsOverTheList_data() {
            return [
                { tag: "add sheet, wheel", gesture: "wheel", open: "openFormSheet",
                  form: "addForm" },
                { tag: "add sheet, drag", gesture: "drag", open: "openFormSheet",
                  form: "addForm" },
                { tag: "edit dialog, wheel", gesture: "wheel", open: "openEditDialog",
                  form: "editForm" },
                { tag: "edit dialog, drag", gesture: "drag", open: "openEditDialog",
                  form: "editForm" }
            ]
        }

        // Opened as the user opens it: from the icon row of the add or the edit form.
        function test_iconPickerScrollsOverTheList(data) {
            const list = view()
            const scrolled = list.contentY
            const order = testScope.ids()
            const sheet = this[data.open]()
            const iconRow = findChild(sheet.contentItem, "iconRow")
            tryVerify(() => iconRow.visible && iconRow.height > 0)
            // A name brings "Auto-detect Favicon" into the picker: more than fits.
            findChild(sheet.contentItem, "nameField").text = "example.com"
            mouseClick(iconRow)
            const form = findChild(sheet.contentItem, data.form)
            let picker = null
            tryVerify(() => (picker = form._openedDialog) && picker.opened)
            const scroll = findChild(picker, "iconPickerScroll")
            verify(scroll.contentHeight > scroll.height + 50, "the icons do not fit")
            const middle = scroll.mapToItem(root, scroll.width / 2, scroll.height / 2)
            for (let i = 0; i < 30 && !scroll.atYEnd; ++i) {
                if (data.gesture === "wheel")
                    mouseWheel(root, middle.x, middle.y, 0, -120)
                else
                    dragAt(Qt.point(middle.x, middle.y + scroll.height / 4), -scroll.height / 2)
                tryVerify(() => !scroll.moving)
            }
            verify(scroll.atYEnd, "scrolled to the end")
            verify(sheet.opened, "what the picker was opened from stays open")
            // Beside the picker the wheel scrolls nothing: the form beneath stays where it was.
            const formScroll = data.form === "addForm"
                ? findChild(sheet.contentItem, "addFormScroll") : sheet.contentItem
            const formY = formScroll.contentY
            const beside = picker.background.mapToItem(root, 0, picker.background.height)
            mouseWheel(root, root.width / 2, (beside.y + root.height) / 2, 0, -360)
            wait(50)
            compare(formScroll.contentY, formY, "the form beneath did not scroll")
            const toggle = findChild(picker, "customUrlToggle")
            const bottom = toggle.mapToItem(scroll, 0, toggle.height).y
            verify(bottom <= scroll.height, "Custom URL can be reached")
            compare(list.contentY, scrolled)
            compare(testScope.ids(), order)
            picker.close()
            sheet.close()
        }

        // The toolkit keeps a control hovered under a pop-up and after it: a row whose picker has
        // closed, with the pointer gone elsewhere, shows no hover highlight.
        function test_pickerRowsAreNotLeftHighlighted_data() {
            return [
                { tag: "icon row", control: "iconRow", layer: c => c.background },
                { tag: "color button", control: "colorButton",
                  layer: c => c.background.children[0] }
            ]
        }

        function test_pickerRowsAreNotLeftHighlighted(data) {
            const sheet = openFormSheet()
            const form = findChild(sheet.contentItem, "addForm")
            const control = findChild(form, data.control)
            tryVerify(() => control.visible && control.height > 0)
            mouseMove(control, control.width / 2, control.height / 2)
            tryVerify(() => data.layer(control).opacity > 0, 1000, "hovered before")
            mouseClick(control, control.width / 2, control.height / 2)
            tryVerify(() => form._openedDialog && form._openedDialog.opened)
            compare(data.layer(control).opacity, 0, "not highlighted under the picker")
            mouseMove(root, root.width / 2, 4)
            form._openedDialog.reject()
            tryVerify(() => form._openedDialog === null)
            compare(data.layer(control).opacity, 0, "not highlighted once it has closed")
            mouseMove(control, control.width / 2, control.height / 2)
            mouseMove(root, root.width / 2, 4)
            mouseMove(control, control.width / 2, control.height / 2)
            tryVerify(() => data.layer(control).opacity > 0, 1000, "hovered again")
            sheet.close()
        }

        // A button's tooltip goes when it is pressed and stays away while the menu it opened is up.
        function test_tooltipLeavesTheMenuItsButtonOpened() {
            const button = findChild(screen, "sortMenuButton")
            const tip = findChild(button, "iconButtonToolTip")
            mouseMove(button, button.width / 2, button.height / 2)
            tryCompare(tip, "visible", true, 2000)
            mouseClick(button)
            const menu = findChild(screen, "sortMenu")
            tryCompare(menu, "opened", true)
            compare(tip.visible, false)
            mouseMove(button, button.width / 2 + 1, button.height / 2)
            wait(700)
            compare(tip.visible, false, "not back while the pointer stays")
            menu.close()
        }

        // No card beneath an open pop-up shows the pointer's hover, inside the pop-up or beside it.
        function test_cardsBeneathShowNoHover_data() {
            return [
                { tag: "chooser sheet", open: "openChooserSheet", inside: true },
                { tag: "form sheet", open: "openFormSheet", inside: true },
                { tag: "dialog", open: "openEditDialog", inside: true },
                { tag: "dialog, on the scrim", open: "openEditDialog", inside: false },
                { tag: "sort menu", open: "openSortMenu", inside: true },
                { tag: "card menu", open: "openCardMenu", inside: true }
            ]
        }

        function test_cardsBeneathShowNoHover(data) {
            mouseMove(root, 1, 1)
            const popup = this[data.open]()
            const point = pointOver(popup, data.inside)
            for (let step = 0; step <= 4; ++step)
                mouseMove(root, point.x + step * 5, point.y + step * 3)
            wait(50)
            const list = view()
            const inList = list.mapFromItem(root, point.x, point.y)
            const row = list.itemAt(inList.x, inList.y + list.contentY)
            const card = findChild(row, "card-" + row.accountId)
            verify(card !== null)
            verify(!card.hovered, "the card beneath is not hovered")
            popup.close()
            tryVerify(() => !popup || !popup.visible)
            mouseMove(root, point.x, point.y + 1)
            tryVerify(() => card.hovered, 1000, "hovered once nothing covers it")
        }

        function test_listBeneathIgnoresThePointer_data() {
            const rows = []
            const popups = [
                { kind: "chooser sheet", open: "openChooserSheet" },
                { kind: "form sheet", open: "openFormSheet" },
                { kind: "dialog", open: "openEditDialog" },
                { kind: "sort menu", open: "openSortMenu" },
                { kind: "card menu", open: "openCardMenu" }
            ]
            for (const popup of popups) {
                for (const gesture of ["drag down", "drag up", "wheel"]) {
                    rows.push({ tag: popup.kind + ", " + gesture + " inside", open: popup.open,
                                gesture: gesture, inside: true })
                }
            }
            // Outside a dialog the press is taken by the scrim; the sheets and menus close on it.
            for (const gesture of ["drag down", "wheel"]) {
                rows.push({ tag: "dialog, " + gesture + " on the scrim", open: "openEditDialog",
                            gesture: gesture, inside: false })
            }
            return rows
        }

        function test_listBeneathIgnoresThePointer(data) {
            // Half-way down, so a wheel either way would show.
            const list = view()
            list.contentY = Math.round(list.originY + (list.contentHeight - list.height) / 2)
            const scrolled = list.contentY
            verify(scrolled > list.originY + 50)
            const order = testScope.ids()

            const popup = this[data.open]()
            const point = pointOver(popup, data.inside)
            if (data.gesture === "wheel") {
                mouseWheel(root, point.x, point.y, 0, -360)
                mouseWheel(root, point.x, point.y, 0, 360)
                mouseWheel(root, point.x, point.y, 0, -120)
            } else {
                dragAt(point, data.gesture === "drag down" ? 200 : -200)
            }
            wait(50)

            compare(list.contentY, scrolled, "the list did not scroll")
            compare(testScope.ids(), order, "the order did not change")
            compare(list.dragIndex, -1, "no card is lifted")
            if (popup.opened)
                popup.close()
            // Some pop-ups are destroyed once closed.
            tryVerify(() => !popup || !popup.visible)
            compare(testScope.ids(), order)
            compare(testScope.storedIds(), order)
        }
    }
}
