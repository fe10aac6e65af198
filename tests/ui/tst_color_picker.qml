import QtQuick
import QtTest
import Tamsel

// The colour picker: the palette in order, the mark on the current colour, a click that returns
// at once, and the ways out without a colour.
Item {
    id: root

    width: 480
    height: 640

    TestCase {
        id: testCase

        name: "ColorPicker"
        when: windowShown

        Component { id: colorPicker; ColorPickerDialog {} }
        Component { id: signalSpy; SignalSpy {} }

        readonly property var palette: [
            "#f44336", "#e91e63", "#9c27b0", "#673ab7", "#3f51b5", "#2196f3", "#03a9f4", "#00bcd4",
            "#009688", "#4caf50", "#8bc34a", "#cddc39", "#ffeb3b", "#ffc107", "#ff9800", "#ff5722",
            "#795548", "#9e9e9e", "#607d8b", "#000000"
        ]

        function openPicker(current) {
            const picker = createTemporaryObject(colorPicker, root, { currentColor: current })
            picker.open()
            tryCompare(picker, "opened", true)
            return picker
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(signalSpy, testCase,
                                         { target: target, signalName: signalName })
        }

        // Swatches come from a Repeater and have no QObject parent: search the visual content.
        function swatch(picker, index) {
            return findChild(picker.contentItem, "swatch-" + index)
        }

        function colorText(value) {
            return Qt.tint(value, "transparent").toString()
        }

        function test_paletteInOrder() {
            const picker = openPicker("#2196f3")
            compare(findChild(picker, "dialogTitle").text, "Choose Color")
            for (let i = 0; i < palette.length; ++i)
                compare(colorText(swatch(picker, i).background.color), colorText(palette[i]), "swatch " + i)
            verify(!swatch(picker, palette.length), "nothing after black")
        }

        function test_choosing_data() {
            return [
                { tag: "another colour", current: "#2196f3", index: 9 },
                { tag: "the current colour still returns it", current: "#2196f3", index: 5 },
                { tag: "current colour outside the palette", current: "#1e88e5", index: 0 },
                { tag: "black", current: "#f44336", index: 19 }
            ]
        }

        function test_choosing(data) {
            const picker = openPicker(data.current)
            const chosen = spyOn(picker, "colorChosen")
            mouseClick(swatch(picker, data.index))

            tryCompare(picker, "visible", false)
            compare(chosen.count, 1)
            compare(colorText(chosen.signalArguments[0][0]), colorText(palette[data.index]))
            compare(chosen.signalArguments[0][0].a, 1, "opaque")
        }

        function test_closingGivesNoColour_data() {
            return [
                { tag: "cancel", close: picker => mouseClick(findChild(picker, "cancelButton")) },
                { tag: "escape", close: () => keyClick(Qt.Key_Escape) }
            ]
        }

        function test_closingGivesNoColour(data) {
            const picker = openPicker("#2196f3")
            const chosen = spyOn(picker, "colorChosen")
            data.close(picker)
            tryCompare(picker, "visible", false)
            compare(chosen.count, 0)
        }

        function test_currentMarked_data() {
            return [
                { tag: "dark swatch, light mark", current: "#3f51b5", index: 4, mark: "#ffffff" },
                { tag: "light swatch, dark mark", current: "#ffeb3b", index: 12, mark: "#000000" },
                { tag: "black, light mark", current: "#000000", index: 19, mark: "#ffffff" },
                { tag: "written in upper case", current: "#F44336", index: 0, mark: "#000000" },
                { tag: "not in the palette", current: "#1e88e5", index: -1, mark: "" }
            ]
        }

        function test_currentMarked(data) {
            const picker = openPicker(data.current)
            for (let i = 0; i < palette.length; ++i) {
                const mark = findChild(swatch(picker, i), "swatchMark")
                compare(mark.visible, i === data.index, "mark on swatch " + i)
                if (i === data.index) {
                    compare(mark.codePoint, 0xe5ca)
                    compare(colorText(mark.color), colorText(data.mark), "readable mark")
                }
            }
        }
    }
}
