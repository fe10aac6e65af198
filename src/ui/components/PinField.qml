pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// A text field for a PIN: an icon in front, a label that floats onto the outline, what is typed
// hidden behind "•", and an error text under the field. The platform is asked for digits first,
// though any character is accepted.
FocusScope {
    id: control

    property alias text: input.text
    property alias input: input
    property string label
    property string errorText
    // A Material Icons code point shown in front of the text.
    property int leadingIconCodePoint: Icons.lockOutline
    // Fills the inside of the outline; transparent leaves it open.
    property color fillColor: "transparent"
    property real radius: Theme.radiusExtraSmall
    // What lies behind the field: the floating label cuts the outline with it.
    property color containerColor: Theme.surface

    readonly property bool hasError: errorText.length > 0
    readonly property bool _floating: input.activeFocus || input.length > 0
                                      || input.preeditText.length > 0
    readonly property real _textStart: 52

    signal accepted

    implicitWidth: 280
    implicitHeight: input.height + (errorLabel.visible ? errorLabel.implicitHeight : 0)
    activeFocusOnTab: false

    T.TextField {
        id: input

        objectName: "pinInput"
        width: parent.width
        height: 56
        focus: true
        leftPadding: control._textStart
        rightPadding: 16
        topPadding: 16
        bottomPadding: 16
        verticalAlignment: TextInput.AlignVCenter
        font: Theme.bodyLarge
        color: Theme.onSurface
        selectionColor: Theme.primary
        selectedTextColor: Theme.onPrimary
        echoMode: TextInput.Password
        passwordCharacter: "•"
        inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                          | Qt.ImhNoAutoUppercase
        EnterKey.type: Qt.EnterKeyDone
        selectByMouse: true
        hoverEnabled: true
        Accessible.name: control.label
        // Qt Quick reports no name for a field in password mode; its description is read instead.
        Accessible.description: control.label
        onAccepted: control.accepted()

        background: Rectangle {
            objectName: "pinOutline"
            radius: control.radius
            color: control.fillColor
            border.width: input.activeFocus ? 2 : 1
            border.color: control.hasError ? Theme.error
                        : input.activeFocus ? Theme.primary
                        : input.hovered ? Theme.onSurface
                        : Theme.outline
        }
    }

    MaterialIcon {
        objectName: "pinFieldIcon"
        x: 12
        anchors.verticalCenter: input.verticalCenter
        codePoint: control.leadingIconCodePoint
        color: control.hasError ? Theme.error : Theme.onSurfaceVariant
    }

    // Resting, the label sits where the text goes; floating, it moves onto the outline, where a
    // strip of the container colour behind it leaves a gap in the line.
    Rectangle {
        x: control._floating ? 12 : control._textStart
        y: control._floating ? -height / 2 : (input.height - height) / 2
        width: labelText.implicitWidth + (control._floating ? 8 : 0)
        height: labelText.implicitHeight
        visible: control.label.length > 0
        color: control._floating ? control.containerColor : "transparent"

        Behavior on x {
            NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
        }

        Behavior on y {
            NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
        }

        Text {
            id: labelText

            objectName: "pinFieldLabel"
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
