import QtQuick
import QtTest
import Tamsel

// The icon picker: what "Select" returns after each way of choosing, closing without a result,
// auto-detection, the preview and the grid.
Item {
    id: root

    width: 480
    height: 640

    TestCase {
        id: testCase

        name: "IconPicker"
        when: windowShown

        Component { id: iconPicker; IconPickerDialog { accountColor: "#e91e63" } }
        Component { id: signalSpy; SignalSpy {} }

        // The service's address is a setting (a refusing local one in these tests); what matters
        // here is the domain and the size.
        readonly property string autoDetected: "/s2/favicons?domain=example.com&sz=64"
        readonly property string pngAddress: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEUlEQVR4nGNQnPb5PwgzwBgAWegKpQoU3SMAAAAASUVORK5CYII="

        function compareColor(actual, expected, what) {
            compare(Qt.tint(actual, "transparent").toString(),
                    Qt.tint(expected, "transparent").toString(), what)
        }

        function openPicker(props) {
            const picker = createTemporaryObject(iconPicker, root, props)
            picker.open()
            tryCompare(picker, "opened", true)
            return picker
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(signalSpy, testCase,
                                         { target: target, signalName: signalName })
        }

        // Grid cells come from a Repeater and have no QObject parent, so the search starts at the
        // visual content.
        function part(picker, objectName) {
            return findChild(picker.contentItem, objectName) || findChild(picker, objectName)
        }

        // Scrolls the middle part until the item is in view, then clicks it. The column places its
        // rows on the next polish, so a row that just appeared is waited for first.
        function clickInPicker(picker, objectName) {
            const item = part(picker, objectName)
            verify(item, objectName)
            waitForItemPolished(part(picker, "iconPickerContent"))
            const scroll = findChild(picker, "iconPickerScroll")
            const top = item.mapToItem(scroll.contentItem, 0, 0).y
            scroll.contentY = Math.max(0, Math.min(top, scroll.contentHeight - scroll.height))
            mouseClick(item)
        }

        function typeText(text) {
            for (const character of text)
                keyClick(character)
        }

        // Steps: "field" shows or hides the address field, "type:<text>" types into it, "erase"
        // empties it by keyboard, "icon:<name>" clicks a grid cell, "detect" auto-detects.
        function perform(picker, step) {
            if (step === "field") {
                clickInPicker(picker, "customUrlToggle")
            } else if (step.startsWith("type:")) {
                const field = findChild(picker, "iconUrlField")
                verify(field.activeFocus, "the field has the keyboard")
                typeText(step.substring(5))
            } else if (step === "erase") {
                findChild(picker, "iconUrlField").selectAll()
                keyClick(Qt.Key_Backspace)
            } else if (step.startsWith("icon:")) {
                clickInPicker(picker, "iconCell-" + step.substring(5))
            } else if (step === "detect") {
                clickInPicker(picker, "autoDetectButton")
            } else {
                fail("unknown step " + step)
            }
        }

        function test_selectReturns_data() {
            return [
                { tag: "nothing given, nothing chosen", given: {}, steps: [], result: null },
                { tag: "given icon kept", given: { predefinedIcon: "creditCard" }, steps: [],
                  result: { predefinedIcon: "creditCard" } },
                { tag: "given address kept", given: { customIconUrl: "https://a.example/i.png" },
                  steps: [], result: { customIconUrl: "https://a.example/i.png" } },
                { tag: "empty given address falls back to the given icon",
                  given: { customIconUrl: "", predefinedIcon: "lock" }, steps: [],
                  result: { predefinedIcon: "lock" } },
                { tag: "unknown given icon counts as none", given: { predefinedIcon: "Lock" },
                  steps: [], result: null },
                { tag: "grid icon", given: {}, steps: ["icon:shield"],
                  result: { predefinedIcon: "shield" } },
                { tag: "grid icon replaces the given address",
                  given: { customIconUrl: "https://a.example/i.png" }, steps: ["icon:email"],
                  result: { predefinedIcon: "email" } },
                { tag: "typed address", given: { predefinedIcon: "lock" },
                  steps: ["field", "type:https://b.example/x.ico"],
                  result: { customIconUrl: "https://b.example/x.ico" } },
                { tag: "typed address, then a grid icon", given: {},
                  steps: ["field", "type:https://b.example/x.ico", "icon:creditCard"],
                  result: { predefinedIcon: "creditCard" } },
                { tag: "field opened and emptied, no icon", given: {},
                  steps: ["field", "type:x", "erase"], result: null },
                { tag: "typing drops the given icon even when emptied",
                  given: { predefinedIcon: "lock" }, steps: ["field", "type:x", "erase"],
                  result: null },
                { tag: "field opened, nothing typed, given icon kept",
                  given: { predefinedIcon: "lock" }, steps: ["field"],
                  result: { predefinedIcon: "lock" } },
                { tag: "hiding the field drops the typed address", given: {},
                  steps: ["field", "type:https://b.example/x.ico", "field"], result: null },
                { tag: "auto-detect replaces the icon",
                  given: { serviceName: "Example (alice)", predefinedIcon: "lock" },
                  steps: ["detect"], result: { customIconUrl: autoDetected } },
                { tag: "auto-detect replaces a typed address", given: { serviceName: "Example" },
                  steps: ["field", "type:https://b.example/x.ico", "detect"],
                  result: { customIconUrl: autoDetected } },
                { tag: "grid icon after auto-detect", given: { serviceName: "Example" },
                  steps: ["detect", "icon:cloud"], result: { predefinedIcon: "cloud" } }
            ]
        }

        function test_selectReturns(data) {
            const picker = openPicker(data.given)
            const chosen = spyOn(picker, "iconChosen")
            for (const step of data.steps)
                perform(picker, step)

            mouseClick(findChild(picker, "selectButton"))
            tryCompare(picker, "visible", false)
            if (data.result === null) {
                compare(chosen.count, 0, "no result")
            } else {
                compare(chosen.count, 1)
                const result = chosen.signalArguments[0][0]
                compare(Object.keys(result), Object.keys(data.result), "one kind of result")
                if (data.result.customIconUrl === autoDetected)
                    verify(result.customIconUrl.startsWith("https://")
                           && result.customIconUrl.endsWith(autoDetected), result.customIconUrl)
                else
                    compare(result, data.result)
            }
        }

        function test_closingGivesNoResult_data() {
            return [
                { tag: "close button", close: picker => mouseClick(findChild(picker, "closeButton")) },
                { tag: "cancel", close: picker => mouseClick(findChild(picker, "cancelButton")) },
                { tag: "escape", close: () => keyClick(Qt.Key_Escape) }
            ]
        }

        function test_closingGivesNoResult(data) {
            const picker = openPicker({ predefinedIcon: "lock" })
            const chosen = spyOn(picker, "iconChosen")
            perform(picker, "icon:shield")

            data.close(picker)
            tryCompare(picker, "visible", false)
            compare(chosen.count, 0)
        }

        function test_autoDetectWithoutDomain() {
            const picker = openPicker({ serviceName: "(alice) 2FA", predefinedIcon: "lock" })
            const message = picker.messageBar
            perform(picker, "detect")

            tryCompare(message, "opened", true)
            compare(message.text, "Could not detect domain from service name")
            compare(message.duration, 4000)
            verify(part(picker, "iconCell-lock").selected, "the choice is unchanged")
            message.hideTimer.triggered()
            tryCompare(message, "visible", false)
        }

        function test_autoDetectNeedsAServiceName_data() {
            return [
                { tag: "no service name", serviceName: "", shown: false },
                { tag: "service name", serviceName: "Example", shown: true }
            ]
        }

        function test_autoDetectNeedsAServiceName(data) {
            const picker = openPicker({ serviceName: data.serviceName })
            compare(findChild(picker, "autoDetectButton").visible, data.shown)
        }

        function test_preview_data() {
            return [
                { tag: "nothing chosen", given: {}, steps: [], shown: false },
                { tag: "given icon", given: { predefinedIcon: "creditCard" }, steps: [],
                  shown: true, image: false, codePoint: 0xe870 },
                { tag: "address field emptied", given: {}, steps: ["field", "type:x", "erase"],
                  shown: true, image: false, codePoint: 0xe73c },
                { tag: "unloadable address, icon given", given: {
                      customIconUrl: "file:///nonexistent/tamsel.png", predefinedIcon: "cloud" },
                  steps: [], shown: true, image: false, codePoint: 0xe2bd },
                { tag: "loadable address", given: { customIconUrl: pngAddress }, steps: [],
                  shown: true, image: true }
            ]
        }

        function test_preview(data) {
            const picker = openPicker(data.given)
            for (const step of data.steps)
                perform(picker, step)
            const box = findChild(picker, "previewBox")
            const image = findChild(picker, "previewImage")
            const glyph = findChild(picker, "previewGlyph")

            compare(box.visible, data.shown, "preview shown")
            if (!data.shown)
                return
            compare(box.width, 64)
            compare(box.radius, 16)
            compareColor(box.color, Qt.rgba(0xe9 / 255, 0x1e / 255, 0x63 / 255, 0.1), "box tint")
            tryVerify(() => image.status !== Image.Loading)
            compare(image.visible, data.image, "image shown")
            compare(glyph.visible, !data.image, "glyph shown")
            if (!data.image) {
                compare(glyph.codePoint, data.codePoint)
                compare(glyph.font.pixelSize, 32)
                compareColor(glyph.color, "#e91e63", "glyph colour")
            }
        }

        function test_grid() {
            const picker = openPicker({ predefinedIcon: "work" })
            const cell = name => part(picker, "iconCell-" + name)
            const glyph = name => findChild(cell(name), "iconCellGlyph")

            const key = cell("key")
            compare(cell("security").x, key.x + 3 * (key.width + 8), "four columns, 8 apart")
            compare(cell("fingerprint").x, key.x, "the fifth icon starts the second row")
            compare(cell("fingerprint").y, key.y + key.height + 8)
            compare(key.width, key.height, "square cells")
            verify(cell("custom"), "all seventeen icons")

            verify(cell("work").selected)
            compare(cell("work").background.border.width, 2)
            compareColor(cell("work").background.border.color, "#e91e63", "selected border")
            compareColor(glyph("work").color, "#e91e63", "selected glyph")
            verify(!cell("key").selected)
            compare(cell("key").background.border.width, 0)
            compareColor(cell("key").background.color, Theme.surfaceContainerHighest, "unselected")
            compareColor(glyph("key").color, Theme.onSurfaceVariant, "unselected glyph")

            perform(picker, "field")
            perform(picker, "type:h")
            verify(!cell("work").selected, "a typed address unselects the grid")
        }

        function test_toggleLabel() {
            const picker = openPicker({})
            const toggle = findChild(picker, "customUrlToggle")
            const field = findChild(picker, "iconUrlField")
            compare(toggle.text, "Custom URL")
            compare(toggle.iconCodePoint, 0xe157)
            verify(!field.visible)

            perform(picker, "field")
            compare(toggle.text, "Cancel")
            compare(toggle.iconCodePoint, 0xe5cd)
            verify(field.visible)
            const scroll = part(picker, "iconPickerScroll")
            tryVerify(() => field.mapToItem(scroll, 0, field.height).y <= scroll.height,
                      1000, "scrolled to the field")
            compare(field.placeholderText, "https://example.com/favicon.ico")

            perform(picker, "type:abc")
            perform(picker, "field")
            verify(!field.visible)
            perform(picker, "field")
            compare(field.text, "", "hiding empties the field")
        }

        function test_autoDetectHidesFieldKeepingItsText() {
            const picker = openPicker({ serviceName: "Example" })
            const field = findChild(picker, "iconUrlField")
            perform(picker, "field")
            perform(picker, "type:abc")
            perform(picker, "detect")
            verify(!field.visible)
            compare(field.text, "abc")
        }

        function test_size() {
            const picker = openPicker({ serviceName: "Example", predefinedIcon: "lock" })
            verify(picker.width <= 400, "at most 400 wide")
            verify(picker.height <= root.height * 0.7, "at most 70 % of the window high")
            const scroll = findChild(picker, "iconPickerScroll")
            verify(scroll.contentHeight > scroll.height, "the middle part scrolls")
            compare(picker.leftPadding, 24)
            compare(findChild(picker, "predefinedIconsHeading").font.weight, 700)
        }
    }
}
