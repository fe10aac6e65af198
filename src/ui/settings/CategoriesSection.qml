pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tamsel

// The default category, each custom category with its edit and delete actions, and "Add Category".
// Tapping a category asks for the home page filtered by it.
SettingsSection {
    id: section

    // Where the dialogs' auto-detection reports that it found nothing.
    property MessageBar messageBar

    // "default", or "custom_" followed by a custom category's id.
    signal categorySelected(string categoryId)

    function _open(component: Component, properties: var) {
        const dialog = component.createObject(section, properties)
        dialog.closed.connect(dialog.destroy)
        dialog.open()
        return dialog
    }

    title: qsTr("Categories")
    SettingsTile {
        objectName: "defaultCategoryTile"
        Layout.fillWidth: true
        iconCodePoint: CategorySettings.defaultIcon
        text: CategorySettings.defaultLabel
        subtitle: qsTr("Default category can be renamed")
        onClicked: section.categorySelected("default")

        CompactIconButton {
            objectName: "editDefaultCategoryButton"
            codePoint: Icons.edit
            text: qsTr("Edit")
            onClicked: section._open(editDefaultDialog, {})
        }
    }

    Repeater {
        model: CategorySettings.customCategories

        delegate: SettingsTile {
            id: row

            required property var modelData

            objectName: "categoryTile-" + modelData.id
            Layout.fillWidth: true
            iconCodePoint: modelData.icon
            imageUrl: modelData.customIconUrl ?? ""
            text: modelData.label
            subtitle: qsTr("Custom category")
            onClicked: section.categorySelected("custom_" + modelData.id)

            CompactIconButton {
                objectName: "editCategoryButton"
                codePoint: Icons.edit
                text: qsTr("Edit")
                onClicked: section._open(editDialog, { category: row.modelData })
            }

            CompactIconButton {
                objectName: "deleteCategoryButton"
                codePoint: Icons.deleteOutline
                text: qsTr("Delete")
                onClicked: section._open(deleteDialog, { category: row.modelData })
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.outlineVariant
    }

    SettingsTile {
        objectName: "addCategoryTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.add
        text: qsTr("Add Category")
        onClicked: section._open(addDialog, {})
    }

    Component {
        id: addDialog

        AddCategoryDialog {
            messageBar: section.messageBar
        }
    }

    Component {
        id: editDialog

        EditCategoryDialog {
            messageBar: section.messageBar
        }
    }

    Component {
        id: deleteDialog

        DeleteCategoryDialog {}
    }

    Component {
        id: editDefaultDialog

        EditDefaultCategoryDialog {}
    }
}
