import QtQuick
import QtQuick.Layouts
import Tamsel

// Stays on the main screen when the stored accounts could not be read: says so, that nothing was
// overwritten, and where the data is kept.
Rectangle {
    id: notice

    property string message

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
    }
}
