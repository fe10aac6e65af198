pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tamsel

// The top bar of a page: flat, the title in Poppins SemiBold, an optional navigation button
// before it and the page's actions (icon buttons) after it.
T.ToolBar {
    id: control

    property string title
    // A Material Icons code point for the navigation button (e.g. back); 0 shows none.
    property int navigationIcon: 0
    // Names the navigation action for the tooltip and screen readers.
    property string navigationText
    // Items shown at the end of the bar, in order.
    property alias actions: actionRow.data
    // The bar's fill; the page frame of secondary pages uses the low surface container.
    property color color: Theme.topBarBackground

    signal navigationClicked

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: 64
    leftPadding: navigationIcon > 0 ? 4 : 16
    rightPadding: 4

    background: Rectangle {
        objectName: "topBarBackground"
        color: control.color
    }

    contentItem: RowLayout {
        spacing: 4

        IconButton {
            objectName: "topBarNavigation"
            visible: control.navigationIcon > 0
            codePoint: control.navigationIcon
            iconColor: Theme.topBarForeground
            text: control.navigationText
            onClicked: control.navigationClicked()
        }

        Text {
            objectName: "topBarTitle"
            Layout.fillWidth: true
            Layout.leftMargin: control.navigationIcon > 0 ? 4 : 0
            text: control.title
            font: Theme.topBarTitleFont
            color: Theme.topBarForeground
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Row {
            id: actionRow

            Layout.alignment: Qt.AlignVCenter
        }
    }
}
