pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// Renames the predefined category.
DialogFrame {
    id: dialog

    function confirm() {
        const label = nameField.text.trim()
        if (label.length === 0) {
            nameField.errorText = "Please enter a category name"
            return
        }
        CategorySettings.updateDefaultLabel(label)
        accept()
    }

    objectName: "editDefaultCategoryDialog"
    title: "Edit Default Category"
    onOpened: nameField.forceActiveFocus()

    AppTextField {
        id: nameField

        objectName: "defaultCategoryNameField"
        width: dialog.availableWidth
        label: "Default Category Name"
        text: CategorySettings.defaultLabel
        containerColor: Theme.surfaceContainerHigh
        onAccepted: dialog.confirm()
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            text: "Cancel"
            onClicked: dialog.reject()
        },
        FilledButton {
            objectName: "confirmButton"
            text: "Save"
            onClicked: dialog.confirm()
        }
    ]
}
