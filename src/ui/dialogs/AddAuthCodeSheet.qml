pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import QtQuick.Templates as T
import Tamsel

// Adding an account: open() shows a sheet with the ways to add one. "Enter Manually" replaces
// it by a taller sheet with the account form; the other ways read QR codes or links through
// AccountIntake, and what they find opens the form filled in, the review of an export, or a
// pick list. The form sheet is made afresh each time, so closing it without adding forgets what
// was typed.
Item {
    id: root

    // The form sheet while it is on screen, else null.
    readonly property BottomSheet formSheet: _formSheet
    readonly property alias chooser: chooserSheet

    // The dialog on screen for what was read (review, pick list, deletion), else null.
    readonly property T.Popup intakeDialog: _intakeDialog
    readonly property alias messages: messageBar
    // The picture file dialog once first opened, else null.
    readonly property FileDialog imageDialog: _imageDialog

    property BottomSheet _formSheet: null
    property bool _formRequested: false
    // What the form opens with: an account read from a link, or null.
    property var _formPrefill: null
    // What runs once the chooser has left the screen.
    property var _pending: null
    property T.Popup _intakeDialog: null
    // Made the first time it is needed: a file dialog costs start-up time most sessions never use.
    property FileDialog _imageDialog: null

    function open() {
        chooserSheet.open()
    }

    function openImageDialog() {
        if (!_imageDialog)
            _imageDialog = imageDialogComponent.createObject(root)
        _imageDialog.open()
    }

    // The form filled in with an account read from a link.
    function openForm(account) {
        _formPrefill = account
        _showAddForm()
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

    function _afterChooser(action) {
        if (!chooserSheet.visible) {
            action()
            return
        }
        _pending = action
        chooserSheet.close()
    }

    function _openFormSheet() {
        const prefill = _formPrefill
        _formPrefill = null
        const sheet = formSheetComponent.createObject(root, { prefill: prefill })
        sheet.closed.connect(() => {
            // Also called while this item is taken down with the sheet, which then goes too.
            if (!root)
                return
            if (root._formSheet === sheet)
                root._formSheet = null
            if (sheet.added)
                root._offerImageDeletion()
            else
                AccountIntake.keepImageFile()
            sheet.destroy()
        })
        _formSheet = sheet
        sheet.open()
    }

    function _openIntakeDialog(component, properties, onClosed) {
        if (_intakeDialog)
            _intakeDialog.close()
        const dialog = component.createObject(root, properties)
        dialog.closed.connect(() => {
            // Also called while this item is taken down with the dialog, which then goes too.
            if (!root)
                return
            if (root._intakeDialog === dialog)
                root._intakeDialog = null
            if (onClosed)
                onClosed(dialog)
            dialog.destroy()
        })
        _intakeDialog = dialog
        dialog.open()
    }

    // The picture file still holds the secret of what was added from it.
    function _offerImageDeletion() {
        if (String(AccountIntake.imageFile).length === 0)
            return
        _openIntakeDialog(deletePrompt, {}, dialog => {
            if (!dialog.answeredYes) {
                AccountIntake.keepImageFile()
                return
            }
            const error = AccountIntake.deleteImageFile()
            if (error.length > 0)
                messageBar.show(error, MessageBar.Warning)
        })
    }

    Connections {
        target: AccountIntake

        function onAccountFound(account) {
            root.openForm(account)
        }

        function onReviewRequested() {
            if (root._intakeDialog && root._intakeDialog.objectName === "migrationReviewDialog")
                return
            root._openIntakeDialog(reviewDialog, {}, dialog => {
                if (dialog.added > 0)
                    root._offerImageDeletion()
                else
                    AccountIntake.keepImageFile()
                AccountIntake.review.clear()
            })
        }

        function onChoiceRequested(labels) {
            root._openIntakeDialog(choiceDialog, { labels: labels }, null)
        }

        function onFailed(message) {
            messageBar.show(message, MessageBar.Warning)
        }
    }

    objectName: "addAuthCodeSheet"

    BottomSheet {
        id: chooserSheet

        objectName: "addChooserSheet"
        title: qsTr("Add 2FA Code")
        // The sheet is kept between openings: without this the keyboard would start on the way
        // taken last time, and Enter would take it again.
        onAboutToShow: enterManuallyEntry.focus = true
        onClosed: {
            if (root._formRequested) {
                root._formRequested = false
                root._openFormSheet()
            } else if (root._pending) {
                const action = root._pending
                root._pending = null
                action()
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

            ChooserEntry {
                id: enterManuallyEntry

                objectName: "enterManuallyEntry"
                width: parent.width
                // The keyboard starts here, as it always has; Tab reaches the others.
                focus: true
                codePoint: Icons.edit
                title: qsTr("Enter Manually")
                subtitle: qsTr("Add code by entering details manually")
                onChosen: {
                    // A typed account came from no picture.
                    AccountIntake.keepImageFile()
                    root._showAddForm()
                }
            }

            ChooserEntry {
                objectName: "scanScreenEntry"
                width: parent.width
                codePoint: Icons.qrCodeScanner
                title: qsTr("Scan Screen")
                subtitle: qsTr("Read a QR code shown on your screen")
                onChosen: root._afterChooser(() => AccountIntake.scanScreen(root.Window.window))
            }

            ChooserEntry {
                objectName: "fromImageEntry"
                width: parent.width
                codePoint: Icons.folderOpen
                title: qsTr("From Image")
                subtitle: qsTr("Read a QR code from a picture file")
                onChosen: root._afterChooser(() => root.openImageDialog())
            }

            ChooserEntry {
                objectName: "pasteEntry"
                width: parent.width
                codePoint: Icons.link
                title: qsTr("Paste")
                subtitle: qsTr("Use a QR code picture or otpauth link you copied")
                onChosen: root._afterChooser(() => AccountIntake.readClipboard())
            }

        }
    }

    // One way to add an account: Tab reaches it, Enter, Return or Space takes it.
    component ChooserEntry: T.ItemDelegate {
        id: entry

        property int codePoint
        property string title
        property string subtitle

        signal chosen

        implicitHeight: Math.max(72, implicitContentHeight + topPadding + bottomPadding)
        leftPadding: 24
        rightPadding: 24
        topPadding: 8
        bottomPadding: 8
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        activeFocusOnTab: true
        Accessible.name: title
        onClicked: chosen()
        Keys.onReturnPressed: chosen()
        Keys.onEnterPressed: chosen()

        contentItem: RowLayout {
            spacing: 16

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: width / 2
                color: Theme.withAlpha(Theme.primary, 0.1)

                MaterialIcon {
                    anchors.centerIn: parent
                    codePoint: entry.codePoint
                    size: 20
                    color: Theme.primary
                }
            }

            Column {
                Layout.fillWidth: true

                Text {
                    width: parent.width
                    text: entry.title
                    font: Theme.titleMedium
                    color: Theme.onSurface
                    elide: Text.ElideRight
                }

                Text {
                    width: parent.width
                    text: entry.subtitle
                    font: Theme.bodyMedium
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
            }
        }

        background: Rectangle {
            color: Theme.onSurface
            opacity: Theme.stateLayerOpacity(entry)
        }
    }

    Component {
        id: formSheetComponent

        BottomSheet {
            id: addFormSheet

            // What the form opens with; see openForm().
            property var prefill: null
            // Set when the form handed its account over.
            property bool added: false

            objectName: "addFormSheet"
            title: qsTr("Add 2FA Code")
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

                    readonly property ScrollToFocus follower: ScrollToFocus {
                        flickable: scroll
                    }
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
                        prefill: addFormSheet.prefill
                        onSubmitted: {
                            addFormSheet.added = true
                            addFormSheet.close()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: imageDialogComponent

        FileDialog {
            title: qsTr("Open QR Code Image")
            fileMode: FileDialog.OpenFile
            nameFilters: AccountIntake.imageNameFilters
            onAccepted: AccountIntake.readImageFile(selectedFile)
        }
    }

    Component {
        id: reviewDialog

        MigrationReviewDialog {
            onImageRequested: root.openImageDialog()
        }
    }

    Component {
        id: choiceDialog

        CodeChoiceDialog {
            onPicked: index => AccountIntake.choose(index)
        }
    }

    Component {
        id: deletePrompt

        ConfirmDialog {
            objectName: "deleteImageDialog"
            message: qsTr("Delete the image? It holds the account's secret.")
            cancelText: qsTr("Keep")
            confirmText: qsTr("Delete")
            confirmColor: Theme.error
            confirmContentColor: Theme.onError
        }
    }

    // Painted before a picture is decoded, and kept until it is done.
    T.Popup {
        objectName: "intakeBusy"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        visible: AccountIntake.busy
        modal: true
        closePolicy: T.Popup.NoAutoClose
        padding: 24

        background: Rectangle {
            radius: Theme.radiusDialog
            color: Theme.surfaceContainerHigh
        }

        contentItem: ProgressSpinner {
            running: AccountIntake.busy
        }

        T.Overlay.modal: ModalScrim {}
    }

    MessageBar {
        id: messageBar

        objectName: "intakeMessage"
    }
}
