import QtQuick
import Tamsel

// Creates a custom category.
CategoryFormDialog {
    objectName: "addCategoryDialog"
    title: qsTr("Add Category")
    confirmText: qsTr("Add")
    onSubmitted: (name, icon, iconUrl) => CategorySettings.add(name, icon, iconUrl)
}
