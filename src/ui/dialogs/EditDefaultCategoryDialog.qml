pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// Renames the predefined category.
DialogFrame {
    id: dialog

    function confirm() {
        const label = nameField.text.trim()
        if (label.length === 0) {
            nameField.errorText = qsTr("Please enter a category name")
            return
        }
        CategorySettings.updateDefaultLabel(label)
        accept()
    }

    objectName: "editDefaultCategoryDialog"
    title: qsTr("Edit Default Category")
    onOpened: nameField.forceActiveFocus()

    AppTextField {
        id: nameField

        objectName: "defaultCategoryNameField"
        width: dialog.availableWidth
        label: qsTr("Default Category Name")
        text: CategorySettings.defaultLabel
        containerColor: Theme.surfaceContainerHigh
        onAccepted: dialog.confirm()
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: dialog.reject()
        },
        FilledButton {
            objectName: "confirmButton"
            text: qsTr("Save")
            onClicked: dialog.confirm()
        }
    ]
}
