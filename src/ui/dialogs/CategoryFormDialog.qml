pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tamsel

// What adding and editing a category share: the name, the icon with its preview, the icon choice
// and the favicon guessed from the name. `submitted` carries the trimmed name, the glyph and the
// address (null for none); nothing is stored before it.
DialogFrame {
    id: dialog

    property string confirmText
    // Where the auto-detection says why it found nothing.
    property MessageBar messageBar
    // The starting values, given when the dialog is made.
    property string initialName
    property int initialIcon: CategorySettings.folderIcon
    property var initialIconUrl: null

    // The choice being made.
    property int icon: initialIcon
    property var iconUrl: initialIconUrl

    signal submitted(string name, int icon, var iconUrl)

    function confirm() {
        const name = nameField.text.trim()
        if (name.length === 0) {
            nameField.errorText = qsTr("Please enter a category name")
            return
        }
        submitted(name, icon, iconUrl)
        accept()
    }

    function autoDetect() {
        const name = nameField.text.trim()
        if (name.length === 0) {
            _say(qsTr("Please enter a category name first"))
            return
        }
        const domain = Favicons.extractDomain(name)
        if (domain.length === 0) {
            _say(qsTr("Could not detect domain from category name"))
            return
        }
        iconUrl = String(Favicons.addressForDomain(domain, 64))
        icon = CategorySettings.globeIcon
    }

    function _say(text: string) {
        if (messageBar)
            messageBar.show(text, MessageBar.Ordinary)
    }

    function _chooseIcon() {
        // An item as parent, so the chooser finds the window's overlay.
        const chooser = iconChooser.createObject(dialog.contentItem)
        chooser.closed.connect(chooser.destroy)
        chooser.open()
    }

    onOpened: nameField.forceActiveFocus()

    ColumnLayout {
        width: dialog.availableWidth
        spacing: 16

        AppTextField {
            id: nameField

            objectName: "categoryNameField"
            Layout.fillWidth: true
            label: qsTr("Category Name")
            text: dialog.initialName
            containerColor: Theme.surfaceContainerHigh
            onAccepted: dialog.confirm()
        }

        Text {
            text: qsTr("Icon:")
            font.family: Theme.textFont
            font.pixelSize: 16
            color: Theme.onSurface
        }

        // The buttons wrap under the preview in a narrow window.
        Flow {
            Layout.fillWidth: true
            spacing: 12

            CategoryIconPreview {
                objectName: "categoryIconPreview"
                codePoint: dialog.icon
                imageUrl: dialog.iconUrl
            }

            OutlinedButton {
                objectName: "chooseIconButton"
                text: qsTr("Choose Icon")
                iconCodePoint: Icons.style
                onClicked: dialog._chooseIcon()
            }

            OutlinedButton {
                objectName: "autoDetectButton"
                text: qsTr("Auto-detect")
                iconCodePoint: Icons.autoAwesome
                onClicked: dialog.autoDetect()
            }
        }
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: dialog.reject()
        },
        FilledButton {
            objectName: "confirmButton"
            text: dialog.confirmText
            onClicked: dialog.confirm()
        }
    ]

    Component {
        id: iconChooser

        SelectIconDialog {
            onIconSelected: codePoint => {
                dialog.icon = codePoint
                dialog.iconUrl = null
            }
        }
    }
}
