import QtQuick
import QtTest
import Tamsel

// The shared Material 3 components: what they show in each state and what a click does.
Item {
    id: root

    width: 640
    height: 640

    TestCase {
        id: testCase

        name: "Components"
        when: windowShown

        Component { id: filledButton; FilledButton { text: "Add account" } }
        Component { id: tonalButton; TonalButton { text: "Add account" } }
        Component { id: textButton; TextButton { text: "Add account" } }
        Component { id: iconButton; IconButton { codePoint: 0xe8b6; text: "Search" } }
        Component { id: filterChip; FilterChip { text: "Work"; iconCodePoint: 0xe8f9 } }
        Component { id: messageBar; MessageBar {} }
        Component {
            id: segmentedButton
            SegmentedButton {
                model: [{ text: "System", icon: 0xe1ab }, "Light", "Dark"]
                currentIndex: 0
            }
        }
        Component {
            id: dialogFrame
            DialogFrame {
                title: "Delete account?"
                actions: [TextButton { text: "Cancel" }]
                Text { text: "This cannot be undone." }
            }
        }
        Component {
            id: topBar
            TopBar {
                width: 400
                title: "Settings"
            }
        }
        Component {
            id: densitySelector
            SegmentedButton {
                model: [{ text: "Compact", icon: 0xeb9e }, { text: "Default", icon: 0xeb9f },
                        { text: "Relaxed", icon: 0xeba0 }]
                currentIndex: 1
            }
        }
        Component {
            id: ownEnterButton
            FilledButton {
                property int ownEnters: 0
                text: "Add account"
                Keys.onReturnPressed: ownEnters++
            }
        }
        Component {
            id: tallDialog
            DialogFrame {
                title: "Many fields"
                actions: [TextButton { objectName: "doneButton"; text: "Done" }]
                Column {
                    width: parent.width
                    spacing: 16
                    Repeater {
                        model: 12
                        FilledButton {
                            required property int index
                            objectName: "row-" + index
                            text: "Row " + index
                        }
                    }
                }
            }
        }
        Component { id: signalSpy; SignalSpy {} }

        readonly property int checkMark: 0xe5ca

        function spyOn(target, signalName) {
            return createTemporaryObject(signalSpy, testCase,
                                         { target: target, signalName: signalName })
        }

        // Colours compare as #aarrggbb text: exact to the 8 bits a screen shows, and it accepts names.
        function compareColor(actual, expected, what) {
            compare(Qt.tint(actual, "transparent").toString(),
                    Qt.tint(expected, "transparent").toString(), what)
        }

        function alpha(color, opacity) {
            return Qt.rgba(color.r, color.g, color.b, opacity)
        }

        // Sets the theme mode and waits until the colours have faded to it. The test files share
        // one store, so the last test puts the defaults back.
        function setThemeMode(mode) {
            Appearance.setThemeMode(mode)
            tryCompare(Appearance, "themeMode", mode)
            tryVerify(() => Qt.colorEqual(Theme.surface, Appearance.scheme.surface), 2000,
                      "the theme colours settle")
        }

        function test_button_data() {
            return [
                { tag: "filled", component: filledButton, props: {}, clicks: 1,
                  container: Theme.primary, content: Theme.onPrimary },
                { tag: "filled with its own colour", component: filledButton,
                  props: { color: Theme.error, contentColor: Theme.onError }, clicks: 1,
                  container: Theme.error, content: Theme.onError },
                { tag: "tonal", component: tonalButton, props: {}, clicks: 1,
                  container: Theme.secondaryContainer, content: Theme.onSecondaryContainer },
                { tag: "text", component: textButton, props: {}, clicks: 1,
                  container: "transparent", content: Theme.primary },
                { tag: "filled, disabled", component: filledButton, props: { enabled: false }, clicks: 0,
                  container: alpha(Theme.onSurface, 0.12), content: alpha(Theme.onSurface, 0.38) },
                { tag: "tonal, disabled", component: tonalButton, props: { enabled: false }, clicks: 0,
                  container: alpha(Theme.onSurface, 0.12), content: alpha(Theme.onSurface, 0.38) },
                { tag: "text, disabled", component: textButton, props: { enabled: false }, clicks: 0,
                  container: "transparent", content: alpha(Theme.onSurface, 0.38) }
            ]
        }

        function test_button(data) {
            const button = createTemporaryObject(data.component, root, data.props)
            const clicked = spyOn(button, "clicked")
            const label = findChild(button, "buttonLabel")

            compare(button.height, 40)
            compare(button.background.radius, button.height / 2, "fully rounded")
            compare(label.text, "Add account", "the label keeps its case")
            compare(label.font.capitalization, Font.MixedCase)
            compareColor(button.background.color, data.container, "container")
            compareColor(label.color, data.content, "label")

            mouseClick(button)
            compare(clicked.count, data.clicks)
        }

        function test_buttonStateLayer() {
            const button = createTemporaryObject(filledButton, root)
            const layer = button.background.children[0]
            compare(layer.opacity, 0)
            mouseMove(button, 10, 10)
            tryCompare(layer, "opacity", 0.08)
            mousePress(button, 10, 10)
            compare(layer.opacity, 0.10)
            compareColor(layer.color, Theme.onPrimary, "the layer takes the label colour")
            mouseRelease(button, 10, 10)
            compare(layer.opacity, 0.08)
        }

        function test_iconButton() {
            const button = createTemporaryObject(iconButton, root, { x: 100, y: 100 })
            const clicked = spyOn(button, "clicked")
            const toolTip = findChild(button, "iconButtonToolTip")
            compare(button.width, 40)
            compare(button.height, 40)
            compare(button.contentItem.text, String.fromCodePoint(0xe8b6))
            compare(button.contentItem.font.family, Theme.iconFont)

            mouseMove(button, 20, 20)
            tryCompare(toolTip, "visible", true)
            compare(toolTip.text, "Search")
            mouseClick(button)
            compare(clicked.count, 1)
        }

        function test_segmentedButtonSelection() {
            const control = createTemporaryObject(segmentedButton, root)
            const activated = spyOn(control, "activated")
            const segment = i => findChild(control, "segment-" + i)
            const icon = i => findChild(segment(i), "segmentIcon")
            tryCompare(control, "count", 3)
            compare(segment(0).width, segment(2).width, "segments share the width")
            compare(icon(0).codePoint, checkMark, "the selected segment shows a check")

            mouseClick(segment(2))
            compare(control.currentIndex, 2)
            compare(activated.count, 1)
            compare(activated.signalArguments[0][0], 2)
            compare(icon(2).codePoint, checkMark)
            verify(icon(2).visible)
            compare(icon(0).codePoint, 0xe1ab, "an unselected segment shows its own icon again")
            verify(!icon(1).visible, "a segment without an icon shows none")
            compareColor(segment(2).background.children[0].color, Theme.secondaryContainer, "selected fill")
            compareColor(segment(0).background.children[0].color, "transparent", "unselected fill")
        }

        function test_filterChipToggles() {
            const chip = createTemporaryObject(filterChip, root)
            const clicked = spyOn(chip, "clicked")
            const icon = findChild(chip, "chipIcon")
            compare(chip.height, 32)
            compare(chip.background.radius, 8)

            const states = [
                { selected: false, icon: 0xe8f9, fill: "transparent", outline: 1 },
                { selected: true, icon: checkMark, fill: Theme.secondaryContainer, outline: 0 },
                { selected: false, icon: 0xe8f9, fill: "transparent", outline: 1 }
            ]
            for (let i = 0; i < states.length; ++i) {
                if (i > 0)
                    mouseClick(chip)
                const expected = states[i]
                compare(clicked.count, i)
                compare(chip.selected, expected.selected, `after ${i} clicks`)
                compare(icon.codePoint, expected.icon, `icon after ${i} clicks`)
                compareColor(chip.background.color, expected.fill, `fill after ${i} clicks`)
                compare(chip.background.border.width, expected.outline, `outline after ${i} clicks`)
            }
        }

        function test_filterChipDrivenFromOutside() {
            const chip = createTemporaryObject(filterChip, root, { checkable: false })
            const clicked = spyOn(chip, "clicked")
            mouseClick(chip)
            compare(clicked.count, 1)
            verify(!chip.selected, "a chip that is not checkable waits for its owner")
            chip.selected = true
            compare(findChild(chip, "chipIcon").codePoint, checkMark)
        }

        function test_messageBarKinds_data() {
            return [
                { tag: "ordinary", kind: MessageBar.Ordinary, shownKind: MessageBar.Ordinary,
                  duration: 4000, action: "",
                  background: Theme.inverseSurface, text: Theme.inverseOnSurface },
                { tag: "warning", kind: MessageBar.Warning, shownKind: MessageBar.Warning,
                  duration: 5000, action: "",
                  background: Theme.warning, text: Theme.onWarning },
                { tag: "import failure", kind: MessageBar.ImportFailure,
                  shownKind: MessageBar.ImportFailure,
                  duration: 8000, action: "Dismiss", background: Theme.failure, text: Theme.onFailure },
                { tag: "unknown kind shows as ordinary", kind: -1, shownKind: MessageBar.Ordinary,
                  duration: 4000, action: "", background: Theme.inverseSurface,
                  text: Theme.inverseOnSurface }
            ]
        }

        function test_messageBarKinds(data) {
            const bar = createTemporaryObject(messageBar, root)
            bar.show("Something happened", data.kind)
            tryCompare(bar, "opened", true)
            const actionButton = findChild(bar.contentItem, "messageBarAction")

            compare(bar.text, "Something happened")
            compare(bar.kind, data.shownKind)
            compare(bar.hideTimer.interval, data.duration)
            verify(bar.hideTimer.running)
            compare(actionButton.visible, data.action.length > 0)
            compare(actionButton.text, data.action)
            compareColor(bar.background.color, data.background, "background")
            compareColor(findChild(bar.contentItem, "messageBarText").color, data.text, "text")
            if (data.action.length > 0)
                compareColor(actionButton.contentColor, "white", "action text")
            verify(bar.y + bar.height <= root.height, "at the bottom of the window")
        }

        function test_messageBarNewestReplaces() {
            const bar = createTemporaryObject(messageBar, root)
            bar.show("Import failed", MessageBar.ImportFailure)
            bar.show("Code copied", MessageBar.Ordinary)
            tryCompare(bar, "opened", true)
            compare(bar.text, "Code copied")
            compare(bar.kind, MessageBar.Ordinary)
            compare(bar.hideTimer.interval, 4000)
            verify(!findChild(bar.contentItem, "messageBarAction").visible)

            bar.hideTimer.triggered()
            tryCompare(bar, "visible", false)
        }

        function test_messageBarDismissAction() {
            const bar = createTemporaryObject(messageBar, root)
            bar.show("Import failed", MessageBar.ImportFailure)
            tryCompare(bar, "opened", true)
            mouseClick(findChild(bar.contentItem, "messageBarAction"))
            tryCompare(bar, "visible", false)
            verify(!bar.hideTimer.running)
        }

        function test_dialogFrame() {
            const dialog = createTemporaryObject(dialogFrame, root)
            const rejected = spyOn(dialog, "rejected")
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.background.radius, 28)
            compareColor(dialog.background.color, Theme.surfaceContainerHigh, "background")
            compare(findChild(dialog.header, "dialogTitle").text, "Delete account?")
            verify(dialog.footer.visible, "the actions row shows")

            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(rejected.count, 1, "Escape counts as no")
        }

        function test_buttonsActivateFromTheKeyboard_data() {
            const kinds = [
                { tag: "filled button", component: filledButton, props: {} },
                { tag: "icon button", component: iconButton, props: {} },
                { tag: "filter chip", component: filterChip, props: {} },
                { tag: "segment", component: segmentedButton, props: {}, part: "segment-2" }
            ]
            const keys = [
                { tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier },
                { tag: "keypad Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier },
                { tag: "Space", key: Qt.Key_Space, modifiers: Qt.NoModifier }
            ]
            const rows = []
            for (const kind of kinds) {
                for (const key of keys)
                    rows.push(Object.assign({}, kind, key, { tag: kind.tag + ", " + key.tag }))
            }
            return rows
        }

        function test_buttonsActivateFromTheKeyboard(data) {
            const made = createTemporaryObject(data.component, root, data.props)
            const button = data.part ? findChild(made, data.part) : made
            tryVerify(() => button !== null && button.width > 0)
            const clicked = spyOn(button, "clicked")
            button.forceActiveFocus(Qt.TabFocusReason)
            verify(button.visualFocus)
            verify(Theme.stateLayerOpacity(button) >= 0.12, "the focus is shown by a strong layer")

            keyClick(data.key, data.modifiers)
            compare(clicked.count, 1)
        }

        function test_enterHandledByTheButtonItselfStaysThere() {
            const button = createTemporaryObject(ownEnterButton, root)
            const clicked = spyOn(button, "clicked")
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            compare(button.ownEnters, 1)
            compare(clicked.count, 0)
        }

        function test_crampedSegmentsKeepTheirLabels_data() {
            const autoLock = ["Never", "1 min", "5 min", "15 min", "1 h"]
            return [
                { tag: "wide", width: 420, icons: true },
                { tag: "as in a 300 wide window", width: 236, icons: false },
                // Short labels give their room to long ones.
                { tag: "five choices, as in a 300 wide window", width: 220, icons: false,
                  model: autoLock }
            ]
        }

        function test_crampedSegmentsKeepTheirLabels(data) {
            const properties = { width: data.width }
            if (data.model)
                properties.model = data.model
            const control = createTemporaryObject(densitySelector, root, properties)
            const count = data.model ? data.model.length : 3
            tryCompare(control, "count", count)
            let widths = 0
            for (let i = 0; i < count; ++i) {
                const segment = findChild(control, "segment-" + i)
                compare(findChild(segment, "segmentIcon").visible, data.icons, "icon of " + i)
                verify(!findChild(segment, "segmentLabel").truncated,
                       "segment " + i + " shows its whole label")
                widths += segment.width
            }
            fuzzyCompare(widths, data.width, 0.5, "the segments fill the control")
        }

        function test_dialogDismissal_data() {
            return [
                { tag: "question, Escape", kind: DialogFrame.Question, how: "escape", closes: true },
                { tag: "question, tap outside", kind: DialogFrame.Question, how: "outside", closes: false },
                { tag: "information, Escape", kind: DialogFrame.Information, how: "escape", closes: true },
                { tag: "information, tap outside", kind: DialogFrame.Information, how: "outside", closes: true },
                { tag: "decision, Escape", kind: DialogFrame.Decision, how: "escape", closes: false },
                { tag: "decision, tap outside", kind: DialogFrame.Decision, how: "outside", closes: false },
                { tag: "busy information, Escape", kind: DialogFrame.Information, busy: true, how: "escape", closes: false },
                { tag: "busy information, tap outside", kind: DialogFrame.Information, busy: true, how: "outside", closes: false }
            ]
        }

        function test_dialogDismissal(data) {
            const dialog = createTemporaryObject(dialogFrame, root,
                                                 { kind: data.kind, busy: data.busy === true })
            dialog.open()
            tryCompare(dialog, "opened", true)
            if (data.how === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(root, 5, 5)
            wait(200)
            compare(dialog.visible, !data.closes)
        }

        function test_dialogFocusReturns() {
            const button = createTemporaryObject(filledButton, root)
            button.forceActiveFocus(Qt.TabFocusReason)
            const dialog = createTemporaryObject(dialogFrame, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            verify(!button.activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            tryVerify(() => button.activeFocus, 1000, "the focus is back on the button")
            verify(button.visualFocus, "and shown there, as before")
        }

        function test_tallDialogScrollsInsideTheWindow() {
            const window = root.Window.window
            window.height = root.height = 400
            const dialog = createTemporaryObject(tallDialog, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            verify(dialog.y >= 0 && dialog.y + dialog.height <= 400, "the dialog fits the window")
            const scroll = dialog.contentItem
            verify(scroll.contentHeight > scroll.height, "its content scrolls")
            const done = findChild(dialog.footer, "doneButton")
            verify(done.mapToItem(root, 0, done.height).y <= 400, "the buttons stay in view")

            const last = findChild(dialog.contentItem, "row-11")
            last.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => {
                const r = last.mapToItem(scroll, 0, 0, last.width, last.height)
                return r.y >= 0 && r.y + r.height <= scroll.height
            }, 1000, "the focused row is scrolled into view")
            dialog.close()
            tryCompare(dialog, "visible", false)
            window.height = root.height = 640
        }

        function test_topBar_data() {
            return [
                { tag: "light", mode: 1, background: () => alpha(Theme.primaryContainer, 0.3),
                  title: Qt.rgba(0, 0, 0, 0.87) },
                { tag: "dark", mode: 2, background: () => Theme.surfaceContainerHighest,
                  title: "white" }
            ]
        }

        function test_topBar(data) {
            setThemeMode(data.mode)
            const bar = createTemporaryObject(topBar, root)
            const title = findChild(bar, "topBarTitle")
            compareColor(findChild(bar, "topBarBackground").color, data.background(), "background")
            compareColor(title.color, data.title, "title")
            compare(title.font.family, Theme.titleFont)
            compare(title.font.pixelSize, 24)
            compare(title.font.weight, 600)
            compare(title.text, "Settings")
        }

        function test_topBarNavigation() {
            const bar = createTemporaryObject(topBar, root)
            const navigation = findChild(bar, "topBarNavigation")
            const clicked = spyOn(bar, "navigationClicked")
            verify(!navigation.visible, "no navigation button unless asked for")
            bar.navigationIcon = 0xe5c4
            verify(navigation.visible)
            mouseClick(navigation)
            compare(clicked.count, 1)
        }

        function test_fontsAreAvailable() {
            verify(Theme.titleFont.startsWith("Poppins"), `title font: ${Theme.titleFont}`)
            const families = Qt.fontFamilies()
            verify(families.includes(Theme.titleFont))
            verify(families.includes(Theme.textFont))
            verify(families.includes(Theme.iconFont))
        }

        Connections {
            id: themeWatch

            property color primaryAtChange
            property int changes: 0

            target: Appearance
            enabled: false
            function onThemeChanged() {
                primaryAtChange = Theme.primary
                ++changes
            }
        }

        function test_themeChangeAnimates() {
            setThemeMode(1)
            const before = Theme.primary
            themeWatch.enabled = true
            Appearance.setAccentColor("#ff0000")
            tryVerify(() => themeWatch.changes > 0)
            themeWatch.enabled = false
            compareColor(themeWatch.primaryAtChange, before, "the old colour at the change")
            verify(!Qt.colorEqual(Appearance.scheme.primary, before))
            tryVerify(() => Qt.colorEqual(Theme.primary, Appearance.scheme.primary), 2000,
                      "the new colour after the fade")
        }

        function cleanupTestCase() {
            Appearance.setAccentColor("#2196f3")
            setThemeMode(0)
        }
    }
}
