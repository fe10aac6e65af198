pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// Several QR codes were found: the user picks the one to add.
DialogFrame {
    id: dialog

    // How each code is named: the account and its issuer, or "Migration: N accounts".
    property var labels: []

    signal picked(int index)

    objectName: "codeChoiceDialog"
    title: qsTr("Choose a QR Code")
    width: Math.min(440, parent ? parent.width - 48 : 440)

    Column {
        width: dialog.availableWidth

        Repeater {
            model: dialog.labels

            T.ItemDelegate {
                id: choice

                required property int index
                required property string modelData

                objectName: "choice-" + choice.index
                width: parent.width
                implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
                leftPadding: 16
                rightPadding: 16
                hoverEnabled: true
                focus: choice.index === 0
                focusPolicy: Qt.StrongFocus
                activeFocusOnTab: true
                text: choice.modelData
                Accessible.name: choice.modelData
                onClicked: dialog._pick(choice.index)
                Keys.onReturnPressed: dialog._pick(choice.index)
                Keys.onEnterPressed: dialog._pick(choice.index)

                contentItem: Text {
                    text: choice.text
                    font: Theme.bodyLarge
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }

                background: Rectangle {
                    radius: Theme.radiusSmall
                    color: Theme.onSurface
                    opacity: Theme.stateLayerOpacity(choice)
                }
            }
        }
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: dialog.reject()
        }
    ]

    function _pick(index) {
        picked(index)
        accept()
    }
}
