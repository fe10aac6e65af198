import QtQuick
import QtQuick.Controls.Basic
import Tamsel

// The settings, as a page over the main screen. Choosing a category there shows the home page
// filtered by it.
DesktopWindowFrame {
    id: frame

    objectName: "settingsScreen"

    SettingsPage {
        anchors.fill: parent
        stack: frame.StackView.view
        onCategorySelected: categoryId => {
            SortAndFilter.selectCategory(categoryId)
            frame.goBack()
        }
    }
}
