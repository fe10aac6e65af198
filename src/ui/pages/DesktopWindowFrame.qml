import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tamsel

// The frame of a secondary page: a bar with a back button and the application's name above the
// page. Back closes the page by popping the nearest page stack.
Item {
    id: frame

    // The page shown below the bar.
    default property alias page: pageArea.data

    function goBack() {
        let item = frame;
        while (item && !item.StackView.view)
            item = item.parent;
        const stack = item ? item.StackView.view : null;
        if (stack && stack.depth > 1)
            stack.pop();
    }

    objectName: "desktopWindowFrame"
    // The page takes the keyboard as it comes in; Tab goes on from its top.
    StackView.onActivating: forceActiveFocus()

    // Escape goes back wherever the keyboard focus is on the page; an open dialog takes it first.
    Shortcut {
        sequence: "Escape"
        enabled: frame.StackView.status === StackView.Active
        onActivated: frame.goBack()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopBar {
            Layout.fillWidth: true
            //: The program's name.
            title: qsTr("Tamsel")
            color: Theme.surfaceContainerLow
            navigationIcon: Icons.arrowBack
            navigationText: qsTr("Back")
            onNavigationClicked: frame.goBack()
        }

        Item {
            id: pageArea

            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
