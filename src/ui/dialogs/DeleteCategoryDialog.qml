import QtQuick
import Tamsel

// Asks before a custom category goes; its accounts keep their category id.
ConfirmDialog {
    id: dialog

    // A custom category as CategorySettings lists it.
    required property var category

    objectName: "deleteCategoryDialog"
    title: qsTr("Delete Category")
    message: qsTr("Are you sure you want to delete \"%1\"?").arg(category.label)
    confirmText: qsTr("Delete")
    onConfirmed: CategorySettings.remove(dialog.category.id)
}
