pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// Chooses an account's icon: a predefined glyph, an image address typed by the user, or the
// favicon address worked out from the service name. `iconChosen` carries either
// { customIconUrl: "<address>" } or { predefinedIcon: "<icon name>" }; closing without a choice
// emits nothing, so the caller keeps what it had.
DialogFrame {
    id: dialog

    property color accountColor: Theme.primary
    // The current image address; null or undefined for none (an empty text counts as set).
    property var customIconUrl: null
    // The current predefined icon's name, e.g. "creditCard"; empty for none.
    property string predefinedIcon
    property string serviceName

    signal iconChosen(var result)

    // Tells the user when auto-detection finds nothing; tests fire its timer.
    readonly property MessageBar messageBar: MessageBar {
        objectName: "iconPickerMessage"
        // Held by the dialog, which is no item, so it cannot find the window's overlay itself.
        parent: dialog.parent
    }

    readonly property var _icons: Favicons.predefinedIcons()
    // The choice being made; the inputs are copied in each time the dialog opens.
    property string _selectedIcon
    property var _customIconUrl: null
    property bool _urlFieldShown: false
    // Set when the field opens: the middle part scrolls to it once the column has grown.
    property bool _revealUrlField: false

    readonly property bool _customUrlSet: _customIconUrl !== null && _customIconUrl !== undefined
    readonly property real _cellSize: (dialog.availableWidth - 3 * 8) / 4

    function _codePointOf(name: string): int {
        const icon = _icons.find(entry => entry.name === name)
        return icon ? icon.codePoint : 0
    }

    function _reset() {
        const given = customIconUrl
        _customIconUrl = given === null || given === undefined ? null : String(given)
        _selectedIcon = _codePointOf(predefinedIcon) > 0 ? predefinedIcon : ""
        urlField.text = _customUrlSet ? _customIconUrl : ""
        _urlFieldShown = false
    }

    function _autoDetect() {
        const domain = Favicons.extractDomain(serviceName)
        if (domain.length === 0) {
            messageBar.show(qsTr("Could not detect domain from service name"), MessageBar.Ordinary)
            return
        }
        _customIconUrl = String(Favicons.addressForDomain(domain, 64))
        _selectedIcon = ""
        _urlFieldShown = false
    }

    function _chooseIcon(name: string) {
        _selectedIcon = name
        _customIconUrl = null
        _urlFieldShown = false
    }

    function _toggleUrlField() {
        if (_urlFieldShown) {
            urlField.text = ""
            _customIconUrl = null
            _urlFieldShown = false
        } else {
            _urlFieldShown = true
            _revealUrlField = true
            urlField.forceActiveFocus()
        }
    }

    function _select() {
        if (_customUrlSet && _customIconUrl.length > 0) {
            iconChosen({ customIconUrl: _customIconUrl })
            accept()
        } else if (_selectedIcon.length > 0) {
            iconChosen({ predefinedIcon: _selectedIcon })
            accept()
        } else {
            reject()
        }
    }

    objectName: "iconPickerDialog"
    title: qsTr("Choose Icon")
    width: Math.min(400, parent ? parent.width - 48 : 400)
    height: Math.min(implicitHeight, parent ? parent.height * 0.7 : implicitHeight)
    scrollsContent: false
    onAboutToShow: _reset()

    header: Item {
        implicitHeight: titleRow.height + 24

        Item {
            id: titleRow

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 24
            anchors.rightMargin: 12
            height: Math.max(titleText.implicitHeight, closeButton.height)

            Text {
                id: titleText

                objectName: "dialogTitle"
                anchors.left: parent.left
                anchors.right: closeButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.title
                font: dialog.titleFont
                color: Theme.onSurface
                elide: Text.ElideRight
            }

            IconButton {
                id: closeButton

                objectName: "closeButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Icons.close
                text: qsTr("Close")
                onClicked: dialog.reject()
            }
        }
    }

    Flickable {
        id: iconScroll

        objectName: "iconPickerScroll"
        // The content item, which leaves room for the title and the buttons.
        anchors.fill: parent
        implicitHeight: content.implicitHeight
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: AppScrollBar {}

        readonly property ScrollToFocus follower: ScrollToFocus {
            flickable: iconScroll
        }

        onContentHeightChanged: {
            if (dialog._revealUrlField) {
                dialog._revealUrlField = false
                contentY = Math.max(0, contentHeight - height)
            }
        }

        Column {
            id: content

            objectName: "iconPickerContent"
            width: parent.width

            Item {
                width: parent.width
                height: 64 + 16
                visible: dialog._customUrlSet || dialog._selectedIcon.length > 0

                Rectangle {
                    objectName: "previewBox"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64
                    height: 64
                    radius: 16
                    color: Theme.withAlpha(dialog.accountColor, 0.1)

                    Image {
                        id: previewImage

                        objectName: "previewImage"
                        anchors.fill: parent
                        source: dialog._customUrlSet ? dialog._customIconUrl : ""
                        sourceSize.width: 64
                        sourceSize.height: 64
                        fillMode: Image.PreserveAspectFit
                        cache: true
                        asynchronous: true
                        visible: status === Image.Ready
                    }

                    // Rounds the image's corners: a frame in the dialog's own colour whose inner
                    // edge is the box's outline (Qt Quick has no mask effect without extra modules).
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -8
                        visible: previewImage.visible
                        radius: 16 + 8
                        color: "transparent"
                        border.width: 8
                        border.color: Theme.surfaceContainerHigh
                    }

                    MaterialIcon {
                        objectName: "previewGlyph"
                        anchors.centerIn: parent
                        visible: !dialog._customUrlSet || String(previewImage.source).length === 0
                                 || previewImage.status === Image.Error
                        codePoint: dialog._selectedIcon.length > 0
                                   ? dialog._codePointOf(dialog._selectedIcon) : Favicons.keyCodePoint
                        size: 32
                        color: dialog.accountColor
                    }
                }
            }

            Column {
                width: parent.width
                visible: dialog.serviceName.length > 0

                OutlinedButton {
                    objectName: "autoDetectButton"
                    width: parent.width
                    text: qsTr("Auto-detect Favicon")
                    iconCodePoint: Icons.autoAwesome
                    onClicked: dialog._autoDetect()
                }

                Item { width: 1; height: 16 }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: Theme.outlineVariant
                }

                Item { width: 1; height: 16 }
            }

            Text {
                objectName: "predefinedIconsHeading"
                text: qsTr("Predefined Icons")
                font: Qt.font({ family: Theme.textFont, pixelSize: 16, weight: 700 })
                color: Theme.onSurface
            }

            Item { width: 1; height: 8 }

            Grid {
                columns: 4
                rowSpacing: 8
                columnSpacing: 8

                Repeater {
                    model: dialog._icons

                    delegate: T.AbstractButton {
                        id: cell

                        required property var modelData
                        readonly property bool selected: dialog._selectedIcon === modelData.name
                                                         && !dialog._customUrlSet

                        objectName: "iconCell-" + modelData.name
                        width: dialog._cellSize
                        height: width
                        hoverEnabled: true
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: modelData.label
                        onClicked: dialog._chooseIcon(modelData.name)

                        contentItem: MaterialIcon {
                            objectName: "iconCellGlyph"
                            codePoint: cell.modelData.codePoint
                            size: 24
                            color: cell.selected ? dialog.accountColor : Theme.onSurfaceVariant
                        }

                        background: Rectangle {
                            radius: 8
                            color: cell.selected ? Theme.withAlpha(dialog.accountColor, 0.1)
                                                 : Theme.surfaceContainerHighest
                            border.width: cell.selected ? 2 : 0
                            border.color: dialog.accountColor

                            Rectangle {
                                anchors.fill: parent
                                radius: parent.radius
                                color: Theme.onSurface
                                opacity: Theme.stateLayerOpacity(cell)
                            }
                        }
                    }
                }
            }

            Item { width: 1; height: 16 }

            TextButton {
                objectName: "customUrlToggle"
                text: dialog._urlFieldShown ? qsTr("Cancel") : qsTr("Custom URL")
                iconCodePoint: dialog._urlFieldShown ? Icons.close : Icons.link
                onClicked: dialog._toggleUrlField()
            }

            Column {
                width: parent.width
                visible: dialog._urlFieldShown

                Item { width: 1; height: 8 }

                T.TextField {
                    id: urlField

                    // The label sits in the outline once there is something to read or type.
                    readonly property bool labelRaised: activeFocus || text.length > 0

                    objectName: "iconUrlField"
                    width: parent.width
                    implicitHeight: 56
                    leftPadding: 16
                    rightPadding: 16
                    verticalAlignment: TextInput.AlignVCenter
                    font: Theme.bodyLarge
                    color: Theme.onSurface
                    selectionColor: Theme.primary
                    selectedTextColor: Theme.onPrimary
                    //: An example of an image address.
                    placeholderText: labelRaised ? qsTr("https://example.com/favicon.ico") : ""
                    placeholderTextColor: Theme.onSurfaceVariant
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                                      | Qt.ImhNoPredictiveText
                    Accessible.name: qsTr("Icon URL")
                    onTextEdited: {
                        dialog._customIconUrl = text
                        dialog._selectedIcon = ""
                    }

                    // The template field draws no hint of its own.
                    Text {
                        objectName: "iconUrlHint"
                        x: urlField.leftPadding
                        width: urlField.width - urlField.leftPadding - urlField.rightPadding
                        anchors.verticalCenter: parent.verticalCenter
                        visible: urlField.length === 0 && urlField.preeditText.length === 0
                        text: urlField.placeholderText
                        font: urlField.font
                        color: urlField.placeholderTextColor
                        elide: Text.ElideRight
                    }

                    background: Rectangle {
                        radius: Theme.radiusExtraSmall
                        color: "transparent"
                        border.width: urlField.activeFocus ? 2 : 1
                        border.color: urlField.activeFocus ? Theme.primary : Theme.outline

                        Text {
                            objectName: "iconUrlLabel"
                            x: 12
                            y: urlField.labelRaised ? -height / 2 : (parent.height - height) / 2
                            leftPadding: 4
                            rightPadding: 4
                            text: qsTr("Icon URL")
                            font: urlField.labelRaised ? Theme.bodySmall : Theme.bodyLarge
                            color: urlField.activeFocus ? Theme.primary : Theme.onSurfaceVariant

                            // Breaks the outline behind the raised label.
                            Rectangle {
                                z: -1
                                anchors.fill: parent
                                visible: urlField.labelRaised
                                color: Theme.surfaceContainerHigh
                            }
                        }
                    }
                }

                Item { width: 1; height: 16 }
            }
        }
    }

    actions: [
        TextButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            onClicked: dialog.reject()
        },
        FilledButton {
            objectName: "selectButton"
            text: qsTr("Select")
            onClicked: dialog._select()
        }
    ]
}
