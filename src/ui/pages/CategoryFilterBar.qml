pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The strip of category chips under the top bar: "All", then every category in order. Choosing a
// chip selects its category; choosing the selected one goes back to all.
Rectangle {
    id: bar

    objectName: "categoryFilterBar"
    implicitHeight: 48
    color: Theme.surfaceContainerLow

    Flickable {
        id: strip

        objectName: "chipStrip"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        contentWidth: chips.implicitWidth + 32
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // A mouse wheel turns up and down; here either way moves the chips sideways.
        WheelHandler {
            target: null
            enabled: !ModalLayer.active
            onWheel: event => {
                const turn = Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y)
                           ? event.angleDelta.x : event.angleDelta.y
                const end = Math.max(0, strip.contentWidth - strip.width)
                strip.contentX = Math.max(0, Math.min(strip.contentX - turn / 120 * 60, end))
            }
        }

        Row {
            id: chips

            x: 16
            height: parent.height
            spacing: 8

            FilterChip {
                objectName: "chip-all"
                height: parent.height
                //: The chip that shows the accounts of every category.
                text: qsTr("All")
                checkable: false
                showCheckmark: false
                selected: SortAndFilter.selectedCategory === ""
                onClicked: SortAndFilter.chooseAll()
            }

            Repeater {
                model: SortAndFilter.categories

                FilterChip {
                    required property var modelData

                    objectName: "chip-" + modelData.id
                    height: parent.height
                    text: modelData.label
                    iconCodePoint: modelData.icon
                    checkable: false
                    showCheckmark: false
                    selected: SortAndFilter.selectedCategory === modelData.id
                    onClicked: SortAndFilter.chooseCategory(modelData.id)
                }
            }
        }
    }
}
