pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tamsel

// The transient message at the bottom of the window. One message at a time: a new one replaces
// the one shown and restarts the timer. Kinds:
//   MessageBar.Ordinary       plain, 4 s
//   MessageBar.Warning        orange, 5 s
//   MessageBar.ImportFailure  red, with a "Dismiss" action, 8 s
// Any other value shows as ordinary.
T.Popup {
    id: control

    enum Kind {
        Ordinary,
        Warning,
        ImportFailure
    }

    readonly property string text: _text
    readonly property int kind: _kind
    // How long the current kind stays, in ms.
    readonly property int duration: _kinds[_kind].duration
    readonly property string actionText: _kinds[_kind].action
    // Hides the message when it fires; tests fire it instead of waiting.
    readonly property Timer hideTimer: Timer {
        interval: control.duration
        onTriggered: control.close()
    }

    property string _text
    property int _kind: MessageBar.Ordinary
    readonly property var _kinds: ({
        [MessageBar.Ordinary]: { duration: 4000, action: "" },
        [MessageBar.Warning]: { duration: 5000, action: "" },
        [MessageBar.ImportFailure]: { duration: 8000, action: qsTr("Dismiss") }
    })

    function show(message: string, kind: int) {
        _text = message
        _kind = _kinds.hasOwnProperty(kind) ? kind : MessageBar.Ordinary
        hideTimer.restart()
        open()
    }

    function dismiss() {
        hideTimer.stop()
        close()
    }

    parent: T.Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 16 : 0
    width: parent ? Math.min(parent.width - 32, 600) : 344
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: actionText.length > 0 ? 8 : 16
    topPadding: 6
    bottomPadding: 6
    modal: false
    focus: false
    closePolicy: T.Popup.NoAutoClose

    contentItem: RowLayout {
        spacing: 8

        Text {
            objectName: "messageBarText"
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            text: control.text
            font: Theme.bodyMedium
            color: control.kind === MessageBar.Warning ? Theme.onWarning
                 : control.kind === MessageBar.ImportFailure ? Theme.onFailure
                 : Theme.inverseOnSurface
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        TextButton {
            objectName: "messageBarAction"
            visible: control.actionText.length > 0
            text: control.actionText
            contentColor: control.kind === MessageBar.ImportFailure ? Theme.onFailure
                                                                    : Theme.inversePrimary
            onClicked: control.dismiss()
        }
    }

    background: Rectangle {
        objectName: "messageBarBackground"
        radius: Theme.radiusExtraSmall
        color: control.kind === MessageBar.Warning ? Theme.warning
             : control.kind === MessageBar.ImportFailure ? Theme.failure
             : Theme.inverseSurface
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }

    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
    }
}
