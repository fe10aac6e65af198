import QtQuick
import Tamsel

// Asks before a custom category goes; its accounts keep their category id.
ConfirmDialog {
    id: dialog

    // A custom category as CategorySettings lists it.
    required property var category

    objectName: "deleteCategoryDialog"
    title: "Delete Category"
    message: "Are you sure you want to delete \"" + category.label + "\"?"
    confirmText: "Delete"
    onConfirmed: CategorySettings.remove(dialog.category.id)
}
