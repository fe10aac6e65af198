pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// The Material 3 outlined text field: the label rests inside the outline and floats onto it
// while the field has focus or text; the hint shows while it has focus and is empty; an optional
// icon button sits at the end; an error text under the field turns outline and label red.
FocusScope {
    id: control

    property alias text: input.text
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias input: input
    property string label
    property string placeholderText
    property string errorText
    // A Material Icons code point for the button at the end; 0 shows none.
    property int trailingIconCodePoint: 0
    // Names the button's action for its tooltip and for screen readers.
    property string trailingIconText
    // What lies behind the field: the floating label cuts the outline with it.
    property color containerColor: Theme.surface

    readonly property bool hasError: errorText.length > 0
    readonly property bool _floating: input.activeFocus || input.length > 0
                                      || input.preeditText.length > 0

    signal accepted
    signal trailingIconClicked

    implicitWidth: 280
    implicitHeight: input.height + (errorLabel.visible ? errorLabel.implicitHeight : 0)
    activeFocusOnTab: false

    T.TextField {
        id: input

        objectName: "textInput"
        width: parent.width
        height: 56
        focus: true
        leftPadding: 16
        rightPadding: trailingButton.visible ? trailingButton.width + 8 : 16
        topPadding: 16
        bottomPadding: 16
        verticalAlignment: TextInput.AlignVCenter
        font: Theme.bodyLarge
        color: Theme.onSurface
        selectionColor: Theme.primary
        selectedTextColor: Theme.onPrimary
        placeholderTextColor: Theme.onSurfaceVariant
        placeholderText: control.placeholderText
        selectByMouse: true
        hoverEnabled: true
        Accessible.name: control.label
        // Qt Quick reports no name for a field in password mode; its description is read instead.
        Accessible.description: control.label
        onAccepted: control.accepted()

        Text {
            objectName: "placeholder"
            x: input.leftPadding
            width: input.width - input.leftPadding - input.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: input.activeFocus && input.length === 0 && input.preeditText.length === 0
            text: input.placeholderText
            font: input.font
            color: input.placeholderTextColor
            elide: Text.ElideRight
        }

        background: Rectangle {
            objectName: "outline"
            radius: Theme.radiusExtraSmall
            color: "transparent"
            border.width: input.activeFocus ? 2 : 1
            border.color: control.hasError ? Theme.error
                        : input.activeFocus ? Theme.primary
                        : input.hovered ? Theme.onSurface
                        : Theme.outline
        }
    }

    // On the outline, a strip of the container colour behind the text leaves a gap in it.
    Rectangle {
        x: control._floating ? 12 : 16
        y: control._floating ? -height / 2 : (input.height - height) / 2
        width: labelText.implicitWidth + (control._floating ? 8 : 0)
        height: labelText.implicitHeight
        visible: control.label.length > 0
        color: control._floating ? control.containerColor : "transparent"

        Behavior on y {
            NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
        }

        Text {
            id: labelText

            objectName: "fieldLabel"
            anchors.centerIn: parent
            text: control.label
            font.family: Theme.textFont
            font.pixelSize: control._floating ? 12 : 16
            font.letterSpacing: control._floating ? 0.4 : 0.5
            color: control.hasError ? Theme.error
                 : input.activeFocus ? Theme.primary
                 : Theme.onSurfaceVariant
        }
    }

    IconButton {
        id: trailingButton

        objectName: "trailingIconButton"
        anchors.right: input.right
        anchors.rightMargin: 4
        anchors.verticalCenter: input.verticalCenter
        visible: control.trailingIconCodePoint > 0
        codePoint: control.trailingIconCodePoint
        text: control.trailingIconText
        // A click leaves the caret in the field; the keyboard still reaches the button by Tab.
        focusPolicy: Qt.TabFocus
        onClicked: control.trailingIconClicked()
    }

    Text {
        id: errorLabel

        objectName: "errorText"
        anchors.top: input.bottom
        width: parent.width
        visible: control.hasError
        topPadding: 4
        leftPadding: 16
        rightPadding: 16
        text: control.errorText
        font: Theme.bodySmall
        color: Theme.error
        wrapMode: Text.Wrap
    }
}
