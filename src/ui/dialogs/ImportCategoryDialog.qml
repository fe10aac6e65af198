pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// Offers to move the imported accounts that lie outside the predefined category into one chosen
// category. It stays open until one of its two buttons is pressed.
DialogFrame {
    id: dialog

    // How many imported accounts lie outside the predefined category.
    property int outsideDefault
    // [{ id, label, icon, customIconUrl }], the predefined category first.
    property var categories: []
    readonly property string selectedCategory: categoryBox.currentValue ?? ""

    signal keepOriginal
    signal assign(string categoryId)

    objectName: "importCategoryDialog"
    title: qsTr("Assign Category")
    width: Math.min(440, parent ? parent.width - 48 : 440)
    kind: DialogFrame.Decision

    Column {
        width: dialog.availableWidth
        spacing: 16

        Text {
            objectName: "categoryDialogText"
            width: parent.width
            // The predefined category is named by its original label here, whatever it is
            // called now.
            //: "Personal" is the original name of the predefined category.
            text: qsTr("You have imported %n codes that are assigned to categories other than \"Personal\".",
                      "", dialog.outsideDefault)
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Text {
            width: parent.width
            text: qsTr("Which category would you like to assign these codes to?")
            font.family: Theme.textFont
            font.pixelSize: 14
            font.bold: true
            color: Theme.onSurface
            wrapMode: Text.Wrap
        }

        AppComboBox {
            id: categoryBox

            objectName: "categoryBox"
            width: parent.width
            label: qsTr("Category")
            containerColor: Theme.surfaceContainerHigh
            model: dialog.categories
            currentIndex: 0

            delegate: T.ItemDelegate {
                id: entry

                required property var modelData
                required property int index

                objectName: "comboBoxEntry-" + modelData.id
                width: ListView.view ? ListView.view.width : implicitWidth
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: 48
                leftPadding: 16
                rightPadding: 16
                highlighted: categoryBox.highlightedIndex === index
                hoverEnabled: true

                contentItem: Row {
                    spacing: 12

                    CategoryPicture {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: entry.modelData.icon
                        imageUrl: entry.modelData.customIconUrl
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.label
                        font: Theme.bodyLarge
                        color: Theme.onSurface
                    }
                }

                background: Rectangle {
                    color: entry.index === categoryBox.currentIndex ? Theme.secondaryContainer
                                                                    : "transparent"

                    Rectangle {
                        anchors.fill: parent
                        color: Theme.onSurface
                        opacity: entry.highlighted && !entry.hovered ? Theme.focusOpacity
                                                                     : Theme.stateLayerOpacity(entry)
                    }
                }
            }
        }
    }

    actions: [
        TextButton {
            objectName: "keepOriginalButton"
            text: qsTr("Keep Original")
            onClicked: {
                dialog.close()
                dialog.keepOriginal()
            }
        },
        FilledButton {
            objectName: "assignCategoryButton"
            text: qsTr("Assign Category")
            onClicked: {
                dialog.close()
                dialog.assign(dialog.selectedCategory)
            }
        }
    ]

    // A category's picture when it has one that loads, else its icon; 20 px in the primary colour.
    component CategoryPicture: Item {
        id: picture

        property int codePoint
        property string imageUrl

        width: 20
        height: 20

        MaterialIcon {
            anchors.centerIn: parent
            visible: image.status !== Image.Ready
            codePoint: picture.codePoint
            size: 20
            color: Theme.primary
        }

        Image {
            id: image

            anchors.fill: parent
            visible: status === Image.Ready
            source: picture.imageUrl
            sourceSize.width: 20
            sourceSize.height: 20
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
    }
}
