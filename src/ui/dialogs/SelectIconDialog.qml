pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// Chooses a category's glyph from the offered ones. A press chooses and closes; closing otherwise
// changes nothing.
DialogFrame {
    id: dialog

    signal iconSelected(int codePoint)

    objectName: "selectIconDialog"
    title: qsTr("Select Icon")
    Flow {
        width: dialog.availableWidth
        spacing: 8

        Repeater {
            model: CategorySettings.offeredIcons

            delegate: IconButton {
                required property int modelData

                objectName: "iconOption-" + modelData
                codePoint: modelData
                iconColor: Theme.primary
                onClicked: {
                    dialog.iconSelected(modelData)
                    dialog.accept()
                }
            }
        }
    }
}
