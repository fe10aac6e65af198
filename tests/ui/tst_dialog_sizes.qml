import QtQuick
import QtTest
import Tamsel

// The account and category dialogs in short, narrow and tall windows: each stays inside the
// window, and every control in it lies inside the window and can be brought into view, with the
// wheel and with Tab alone.
Item {
    id: root

    width: 500
    height: 1000

    Component {
        id: editDialog

        EditAuthCodeDialog {
            accountId: "edited"
        }
    }

    Component {
        id: addSheet

        AddAuthCodeSheet {}
    }

    Component {
        id: categoryDialog

        CategoryFormDialog {
            title: qsTr("Add Category")
            confirmText: qsTr("Add")
            initialName: "A category with a long name"
        }
    }

    Component {
        id: iconPicker

        IconPickerDialog {
            serviceName: "example.com"
        }
    }

    TestCase {
        id: testCase

        name: "DialogSizes"
        when: windowShown

        // The pop-up under test; its controls must be drawn inside it.
        property var shownPopup: null

        readonly property var sizes: [
            { tag: "300x500", width: 300, height: 500 },
            { tag: "500x700", width: 500, height: 700 },
            { tag: "500x1000", width: 500, height: 1000 }
        ]
        readonly property var dialogs: [
            { tag: "edit", component: editDialog },
            { tag: "add", component: addSheet },
            { tag: "category", component: categoryDialog },
            { tag: "icon picker", component: iconPicker }
        ]

        function init() {
            testScope.setAccounts([{ id: "edited", name: "GitHub (alice)" }])
        }

        function cleanup() {
            const window = root.Window.window
            window.width = root.width = 500
            window.height = root.height = 1000
            wait(0)
            testScope.setAccounts([])
            testScope.removeCategories()
        }

        // Opens the dialog; the add sheet's form is its second step. Returns the pop-up whose
        // controls are checked.
        function openPopup(data) {
            const made = createTemporaryObject(data.component, root)
            made.open()
            if (data.tag !== "add") {
                tryCompare(made, "opened", true)
                return made
            }
            tryCompare(made.chooser, "opened", true)
            made._showAddForm()
            tryVerify(() => made.formSheet !== null && made.formSheet.opened, 2000)
            return made.formSheet
        }

        function overlayOf(popup) {
            return popup.parent
        }

        // The part of the window where `item` can be seen as part of its pop-up: the pop-up's box
        // within the window, cut by every clipping item around it.
        function visibleArea(item, overlay) {
            const box = shownPopup
            let area = Qt.rect(Math.max(0, box.x), Math.max(0, box.y),
                               Math.min(overlay.width, box.x + box.width) - Math.max(0, box.x),
                               Math.min(overlay.height, box.y + box.height) - Math.max(0, box.y))
            for (let around = item.parent; around && around !== overlay; around = around.parent) {
                if (!around.clip)
                    continue
                const r = around.mapToItem(overlay, 0, 0, around.width, around.height)
                const left = Math.max(area.x, r.x)
                const top = Math.max(area.y, r.y)
                const right = Math.min(area.x + area.width, r.x + r.width)
                const bottom = Math.min(area.y + area.height, r.y + r.height)
                area = Qt.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top))
            }
            return area
        }

        function rectOf(item, overlay) {
            return item.mapToItem(overlay, 0, 0, item.width, item.height)
        }

        function inside(r, area) {
            const slack = 0.5
            return r.x >= area.x - slack && r.y >= area.y - slack
                    && r.x + r.width <= area.x + area.width + slack
                    && r.y + r.height <= area.y + area.height + slack
        }

        function shownWhole(item, overlay) {
            return inside(rectOf(item, overlay), visibleArea(item, overlay))
        }

        function describe(item) {
            return item.objectName.length > 0 ? item.objectName : String(item)
        }

        // What the keyboard reaches in the pop-up, in no particular order.
        function controlsOf(popup) {
            const found = []
            const visit = item => {
                if (!item || !item.visible)
                    return
                if (item.activeFocusOnTab && item.enabled && item.width > 0 && item.height > 0)
                    found.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    visit(item.children[i])
            }
            visit(popup.contentItem)
            if (popup.header)
                visit(popup.header)
            if (popup.footer)
                visit(popup.footer)
            return found
        }

        // The innermost item around `item` that can scroll further.
        function scrollerOf(item) {
            for (let around = item.parent; around; around = around.parent) {
                if (around.contentHeight !== undefined && around.contentY !== undefined
                        && around.contentHeight > around.height + 0.5)
                    return around
            }
            return null
        }

        function test_controlsFitAndCanBeReached_data() {
            const rows = []
            for (const size of sizes) {
                for (const dialog of dialogs) {
                    rows.push({ tag: dialog.tag + " at " + size.tag, width: size.width,
                                height: size.height, component: dialog.component,
                                dialog: dialog.tag })
                }
            }
            return rows
        }

        function test_controlsFitAndCanBeReached(data) {
            const window = root.Window.window
            window.width = root.width = data.width
            window.height = root.height = data.height
            tryCompare(window, "height", data.height)
            const popup = openPopup({ tag: data.dialog, component: data.component })
            shownPopup = popup
            const overlay = overlayOf(popup)
            tryCompare(overlay, "height", data.height)
            wait(250)

            verify(inside(Qt.rect(popup.x, popup.y, popup.width, popup.height),
                          Qt.rect(0, 0, overlay.width, overlay.height)),
                   "the pop-up lies inside the window")

            const controls = controlsOf(popup)
            verify(controls.length >= 3, "the pop-up has its controls")
            for (const control of controls) {
                const r = rectOf(control, overlay)
                verify(r.x >= -0.5 && r.x + r.width <= overlay.width + 0.5,
                       describe(control) + " lies across the window's width")
            }

            // The wheel brings each control into view.
            for (const control of controls) {
                for (let turn = 0; turn < 40 && !shownWhole(control, overlay); ++turn) {
                    const scroller = scrollerOf(control)
                    verify(scroller !== null, describe(control) + " is hidden and nothing scrolls")
                    const r = rectOf(control, overlay)
                    const view = visibleArea(control, overlay)
                    const down = r.y + r.height > view.y + view.height
                    const before = scroller.contentY
                    mouseWheel(scroller, scroller.width / 2, scroller.height / 2, 0, down ? -120 : 120)
                    wait(30)
                    verify(scroller.contentY !== before,
                           "the wheel moves the content towards " + describe(control))
                }
                verify(shownWhole(control, overlay), describe(control) + " shown by the wheel")
            }

            // Tab reaches each control and shows it. It starts from a control without the focus:
            // the wheel has left the one with the focus anywhere.
            const reached = new Set()
            const start = controls.find(control => !control.activeFocus)
            start.forceActiveFocus(Qt.TabFocusReason)
            for (let press = 0; press < controls.length * 2 + 4; ++press) {
                const focused = window.activeFocusItem
                const known = controls.find(control => control === focused
                                            || control.activeFocus)
                if (known) {
                    reached.add(known)
                    wait(10)
                    verify(shownWhole(known, overlay), describe(known) + " shown when it has the focus")
                }
                keyClick(Qt.Key_Tab)
            }
            for (const control of controls)
                verify(reached.has(control), describe(control) + " reached with Tab")
        }
    }
}
