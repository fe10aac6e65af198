import QtQuick
import Tamsel

// What the search page shows instead of results: a grey glyph and a line or two of text.
Column {
    property int codePoint: 0
    property string title
    property string detail

    anchors.centerIn: parent
    width: parent.width - 48
    spacing: 0

    MaterialIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        codePoint: parent.codePoint
        size: 48
        color: Theme.hint
    }

    Item {
        width: 1
        height: 16
    }

    Text {
        objectName: "hintTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: parent.title
        font.family: Theme.textFont
        font.pixelSize: 16
        color: Theme.hint
        textFormat: Text.PlainText
    }

    Item {
        width: 1
        height: 8
        visible: parent.detail.length > 0
    }

    Text {
        objectName: "hintDetail"
        width: parent.width
        visible: parent.detail.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: parent.detail
        font.family: Theme.textFont
        font.pixelSize: 14
        color: Theme.hint
    }
}
