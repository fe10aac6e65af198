import QtQuick
import Tamsel

// Creates a custom category.
CategoryFormDialog {
    objectName: "addCategoryDialog"
    title: "Add Category"
    confirmText: "Add"
    onSubmitted: (name, icon, iconUrl) => CategorySettings.add(name, icon, iconUrl)
}
