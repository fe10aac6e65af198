import QtQuick
import QtQuick.Layouts
import Tamsel

// Stays on the main screen while something stored cannot be read or saved: says what happened
// and, where the user can do something about it, offers the action.
Rectangle {
    id: notice

    property string message
    property string actionText

    signal actionTriggered

    objectName: "loadFailureNotice"
    visible: message.length > 0
    implicitHeight: visible ? row.implicitHeight + 24 : 0
    color: Theme.errorContainer

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 12
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        MaterialIcon {
            Layout.alignment: Qt.AlignTop
            codePoint: Icons.error
            size: 24
            color: Theme.onErrorContainer
        }

        Text {
            objectName: "loadFailureText"
            Layout.fillWidth: true
            text: notice.message
            font: Theme.bodyMedium
            color: Theme.onErrorContainer
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }

        TextButton {
            objectName: "noticeAction"
            Layout.alignment: Qt.AlignVCenter
            visible: notice.actionText.length > 0
            text: notice.actionText
            contentColor: Theme.onErrorContainer
            onClicked: notice.actionTriggered()
        }
    }
}
