import QtQuick
import Tamsel

// Changes a custom category's label and icon; it starts from the category's values.
CategoryFormDialog {
    id: dialog

    // A custom category as CategorySettings lists it.
    required property var category

    objectName: "editCategoryDialog"
    title: qsTr("Edit Category")
    confirmText: qsTr("Save")
    initialName: category.label
    initialIcon: category.icon
    initialIconUrl: category.customIconUrl
    onSubmitted: (name, icon, iconUrl) => CategorySettings.update(dialog.category.id, name, icon,
                                                                  iconUrl)
}
