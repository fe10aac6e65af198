pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tamsel

// Adding an account: open() shows a sheet with the ways to add one; "Enter Manually" replaces
// it by a taller sheet with the account form. The form sheet is made afresh each time, so
// closing it without adding forgets what was typed.
Item {
    id: root

    // The form sheet while it is on screen, else null.
    readonly property BottomSheet formSheet: _formSheet
    readonly property alias chooser: chooserSheet

    property BottomSheet _formSheet: null
    property bool _formRequested: false

    function open() {
        chooserSheet.open()
    }

    // The chooser leaves the screen first, so only one sheet shows at a time.
    function _showAddForm() {
        if (!chooserSheet.visible) {
            _openFormSheet()
            return
        }
        _formRequested = true
        chooserSheet.close()
    }

    function _openFormSheet() {
        const sheet = formSheetComponent.createObject(root)
        sheet.closed.connect(() => {
            // Also called while this item is taken down with the sheet, which then goes too.
            if (!root)
                return
            if (root._formSheet === sheet)
                root._formSheet = null
            sheet.destroy()
        })
        _formSheet = sheet
        sheet.open()
    }

    objectName: "addAuthCodeSheet"

    BottomSheet {
        id: chooserSheet

        objectName: "addChooserSheet"
        onClosed: {
            if (root._formRequested) {
                root._formRequested = false
                root._openFormSheet()
            }
        }

        contentItem: Column {
            bottomPadding: 16

            SheetHeader {
                width: parent.width
                title: qsTr("Add 2FA Code")
                centred: true
                onCloseClicked: chooserSheet.close()
            }

            T.ItemDelegate {
                id: manualEntry

                objectName: "enterManuallyEntry"
                width: parent.width
                implicitHeight: Math.max(72, implicitContentHeight + topPadding + bottomPadding)
                leftPadding: 24
                rightPadding: 24
                topPadding: 8
                bottomPadding: 8
                hoverEnabled: true
                // The only way in yet: the keyboard starts here, and Enter takes it.
                focus: true
                focusPolicy: Qt.StrongFocus
                Accessible.name: qsTr("Enter Manually")
                onClicked: root._showAddForm()
                Keys.onReturnPressed: root._showAddForm()
                Keys.onEnterPressed: root._showAddForm()

                contentItem: RowLayout {
                    spacing: 16

                    Rectangle {
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: width / 2
                        color: Theme.withAlpha(Theme.primary, 0.1)

                        MaterialIcon {
                            anchors.centerIn: parent
                            codePoint: Icons.edit
                            size: 20
                            color: Theme.primary
                        }
                    }

                    Column {
                        Layout.fillWidth: true

                        Text {
                            width: parent.width
                            text: qsTr("Enter Manually")
                            font: Theme.titleMedium
                            color: Theme.onSurface
                            elide: Text.ElideRight
                        }

                        Text {
                            width: parent.width
                            text: qsTr("Add code by entering details manually")
                            font: Theme.bodyMedium
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                        }
                    }
                }

                background: Rectangle {
                    color: Theme.onSurface
                    opacity: Theme.stateLayerOpacity(manualEntry)
                }
            }
        }
    }

    Component {
        id: formSheetComponent

        BottomSheet {
            id: addFormSheet

            objectName: "addFormSheet"
            heightFraction: 0.85
            onOpened: form.focusName()

            contentItem: ColumnLayout {
                spacing: 0

                // Dragging the handle or the header makes the sheet taller or shorter.
                Item {
                    objectName: "dragHandle"
                    Layout.fillWidth: true
                    implicitHeight: 24

                    Rectangle {
                        anchors.centerIn: parent
                        width: 32
                        height: 4
                        radius: 2
                        color: Theme.withAlpha(Theme.onSurfaceVariant, 0.4)
                    }

                    SheetResizeHandler {
                        sheet: addFormSheet
                    }
                }

                SheetHeader {
                    Layout.fillWidth: true
                    title: qsTr("Add 2FA Code")
                    onCloseClicked: addFormSheet.close()

                    SheetResizeHandler {
                        sheet: addFormSheet
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Theme.outlineVariant
                }

                Flickable {
                    id: scroll

                    objectName: "addFormScroll"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: width - leftMargin - rightMargin
                    contentHeight: form.implicitHeight
                    leftMargin: 16
                    rightMargin: 16
                    topMargin: 16
                    // Clear of an on-screen keyboard where there is one.
                    bottomMargin: Qt.inputMethod.keyboardRectangle.height + 16
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds

                    T.ScrollBar.vertical: AppScrollBar {}

                    AuthCodeForm {
                        id: form

                        objectName: "addForm"
                        width: scroll.contentWidth
                        focus: true
                        containerColor: Theme.surfaceContainerLow
                        onSubmitted: addFormSheet.close()
                    }
                }
            }
        }
    }
}
