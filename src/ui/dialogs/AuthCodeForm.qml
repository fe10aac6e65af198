pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Tamsel

// The fields of an account, for adding one (no `accountId`) or editing one. The fields are
// checked only on submit; `submitted` tells the sheet or dialog around the form to close.
FocusScope {
    id: form

    // The account to edit; empty for a new one. Read once, when the form is made.
    property string accountId
    // What the form is drawn on; the floating field labels need it.
    property color containerColor: Theme.surfaceContainerLow
    property bool secretShown: false
    // An account read from a link to start a new one with: { name, issuer, secret, algorithm,
    // digits, period }. Read once, when the form is made.
    property var prefill: null
    // The algorithm, digits and period, folded away unless asked for or set otherwise.
    property bool advancedShown: false
    readonly property AuthCodeFormModel model: formModel
    // False when an account to edit was asked for and not found.
    readonly property bool loaded: _loaded

    property bool _loaded: true

    signal submitted

    function submit() {
        if (formModel.submit())
            submitted()
    }

    function focusName() {
        nameField.forceActiveFocus()
    }

    implicitWidth: 360
    implicitHeight: column.implicitHeight

    AuthCodeFormModel {
        id: formModel
    }

    Component.onCompleted: {
        if (accountId.length > 0)
            _loaded = formModel.load(accountId)
        else if (prefill)
            formModel.prefill(prefill)
        if (formModel.algorithm !== "SHA1" || formModel.digits !== 6 || formModel.period !== 30)
            advancedShown = true
    }

    Column {
        id: column

        width: parent.width
        spacing: 16

        AppTextField {
            id: nameField

            objectName: "nameField"
            width: parent.width
            focus: true
            label: qsTr("Name")
            placeholderText: qsTr("e.g. GitHub")
            containerColor: form.containerColor
            errorText: formModel.nameError
            text: formModel.name
            onTextChanged: formModel.name = text
            onAccepted: issuerField.forceActiveFocus()
        }

        AppTextField {
            id: issuerField

            objectName: "issuerField"
            width: parent.width
            label: qsTr("Issuer (Optional)")
            placeholderText: qsTr("e.g. GitHub Inc.")
            containerColor: form.containerColor
            text: formModel.issuer
            onTextChanged: formModel.issuer = text
            onAccepted: secretField.forceActiveFocus()
        }

        AppTextField {
            id: secretField

            objectName: "secretField"
            width: parent.width
            label: qsTr("Secret Key")
            containerColor: form.containerColor
            echoMode: form.secretShown ? TextInput.Normal : TextInput.Password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            errorText: formModel.secretFieldError
            // An open eye while hidden, a crossed-out one while shown.
            trailingIconCodePoint: form.secretShown ? Icons.visibilityOff : Icons.visibility
            trailingIconText: form.secretShown ? qsTr("Hide secret") : qsTr("Show secret")
            text: formModel.secret
            onTextChanged: formModel.secret = text
            onTrailingIconClicked: form.secretShown = !form.secretShown
            onAccepted: form.submit()
        }

        Text {
            objectName: "duplicateNotice"
            width: parent.width
            visible: text.length > 0
            text: formModel.duplicateNotice
            font: Theme.bodyMedium
            color: Theme.error
            wrapMode: Text.Wrap
        }

        AppComboBox {
            id: categoryBox

            objectName: "categoryBox"
            width: parent.width
            label: qsTr("Category")
            containerColor: form.containerColor
            model: formModel.categories
            currentIndex: formModel.categories.findIndex(entry => entry.id === formModel.categoryId)
            onActivated: formModel.categoryId = currentValue
        }

        T.ItemDelegate {
            id: iconRow

            objectName: "iconRow"
            width: parent.width
            implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
            topPadding: 8
            bottomPadding: 8
            leftPadding: 0
            rightPadding: 0
            hoverEnabled: true
            Accessible.name: qsTr("Icon")
            onClicked: form._openIconPicker()
            onHoveredChanged: form._hoverSeen(iconRow)

            contentItem: Item {
                implicitHeight: Math.max(preview.height, iconTexts.implicitHeight)

                FormIconPreview {
                    id: preview

                    objectName: "iconPreview"
                    anchors.verticalCenter: parent.verticalCenter
                    serviceName: formModel.serviceName
                    customIconUrl: formModel.customIconUrl
                    predefinedIcon: formModel.predefinedIconCodePoint
                    tint: formModel.color
                }

                Column {
                    id: iconTexts

                    anchors.left: preview.right
                    anchors.leftMargin: 16
                    anchors.right: chevron.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        width: parent.width
                        text: qsTr("Icon")
                        font: Theme.bodyLarge
                        color: Theme.onSurface
                    }

                    Text {
                        objectName: "iconSubtitle"
                        width: parent.width
                        text: formModel.iconSubtitle
                        font: Theme.bodyMedium
                        color: Theme.onSurfaceVariant
                        elide: Text.ElideMiddle
                    }
                }

                MaterialIcon {
                    id: chevron

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: Icons.chevronRight
                    color: Theme.onSurfaceVariant
                }
            }

            background: Rectangle {
                radius: Theme.radiusSmall
                color: Theme.onSurface
                opacity: form._stateLayerOpacity(iconRow)
            }
        }

        Item {
            width: parent.width
            implicitHeight: 56

            Text {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Color")
                font: Theme.bodyLarge
                color: Theme.onSurface
            }

            T.AbstractButton {
                id: colorButton

                objectName: "colorButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 32
                implicitHeight: 32
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Accessible.name: qsTr("Color")
                onClicked: form._openColorPicker()
                onHoveredChanged: form._hoverSeen(colorButton)

                background: Rectangle {
                    objectName: "colorCircle"
                    radius: width / 2
                    color: formModel.color
                    border.width: 1
                    border.color: Theme.outline

                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width + 8
                        height: width
                        radius: width / 2
                        color: Theme.onSurface
                        opacity: form._stateLayerOpacity(colorButton)
                    }
                }
            }
        }

        T.ItemDelegate {
            id: advancedToggle

            objectName: "advancedToggle"
            width: parent.width
            implicitHeight: 48
            leftPadding: 0
            rightPadding: 0
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.name: qsTr("Advanced")
            onClicked: form.advancedShown = !form.advancedShown
            Keys.onReturnPressed: form.advancedShown = !form.advancedShown
            Keys.onEnterPressed: form.advancedShown = !form.advancedShown

            contentItem: Item {
                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Advanced")
                    font: Theme.bodyLarge
                    color: Theme.onSurface
                }

                MaterialIcon {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: Icons.chevronRight
                    rotation: form.advancedShown ? 90 : 0
                    color: Theme.onSurfaceVariant
                }
            }

            background: Rectangle {
                radius: Theme.radiusSmall
                color: Theme.onSurface
                opacity: Theme.stateLayerOpacity(advancedToggle)
            }
        }

        Column {
            objectName: "advancedSection"
            width: parent.width
            visible: form.advancedShown
            spacing: 16

            AppComboBox {
                id: algorithmBox

                objectName: "algorithmBox"
                width: parent.width
                label: qsTr("Algorithm")
                containerColor: form.containerColor
                model: [
                    { id: "SHA1", label: "SHA1", icon: Icons.key },
                    { id: "SHA256", label: "SHA256", icon: Icons.key },
                    { id: "SHA512", label: "SHA512", icon: Icons.key }
                ]
                currentIndex: model.findIndex(entry => entry.id === formModel.algorithm)
                onActivated: formModel.algorithm = currentValue
            }

            AppComboBox {
                id: digitsBox

                objectName: "digitsBox"
                width: parent.width
                label: qsTr("Digits")
                containerColor: form.containerColor
                model: [
                    { id: 6, label: "6", icon: Icons.pin },
                    { id: 7, label: "7", icon: Icons.pin },
                    { id: 8, label: "8", icon: Icons.pin }
                ]
                currentIndex: model.findIndex(entry => entry.id === formModel.digits)
                onActivated: formModel.digits = currentValue
            }

            Item {
                width: parent.width
                implicitHeight: 56

                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Period (seconds)")
                    font: Theme.bodyLarge
                    color: Theme.onSurface
                }

                Basic.SpinBox {
                    id: periodBox

                    objectName: "periodBox"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    from: 10
                    to: 120
                    editable: true
                    value: formModel.period
                    font: Theme.bodyLarge
                    Accessible.name: qsTr("Period (seconds)")
                    onValueModified: formModel.period = value
                }
            }
        }

        // Together with the column's spacing, 24 above the button.
        Item {
            width: 1
            height: 8
        }

        FilledButton {
            objectName: "submitButton"
            width: parent.width
            text: formModel.editing ? qsTr("Update") : qsTr("Add")
            onClicked: form.submit()
        }
    }

    // The control whose picker is or was open. Under a pop-up the toolkit keeps it hovered, and
    // still after the pop-up has closed until the pointer next enters or leaves it: its hover
    // highlight waits for that.
    property Item _staleHover: null

    function _hoverSeen(control) {
        if (_staleHover === control)
            _staleHover = null
    }

    function _stateLayerOpacity(control): real {
        if (control === _staleHover && !control.pressed && !control.visualFocus)
            return 0
        return Theme.stateLayerOpacity(control)
    }

    // The pickers belong to the form: a form that has closed takes them along.
    function _openIconPicker() {
        _staleHover = iconRow
        _openDialog(iconPicker, {
            accountColor: formModel.color,
            customIconUrl: formModel.customIconUrl.length > 0 ? formModel.customIconUrl : null,
            predefinedIcon: formModel.predefinedIcon,
            serviceName: formModel.serviceName
        })
    }

    function _openColorPicker() {
        _staleHover = colorButton
        _openDialog(colorPicker, { currentColor: formModel.color })
    }

    // The picker on screen, if any.
    property T.Popup _openedDialog: null

    function _openDialog(component, properties) {
        const dialog = component.createObject(form, properties)
        dialog.closed.connect(() => {
            // Also called while the form is taken down with the picker open.
            if (form && form._openedDialog === dialog)
                form._openedDialog = null
            dialog.destroy()
        })
        _openedDialog = dialog
        dialog.open()
    }

    Component {
        id: iconPicker

        IconPickerDialog {
            objectName: "iconPickerDialog"
            onIconChosen: result => formModel.applyIconChoice(result)
        }
    }

    Component {
        id: colorPicker

        ColorPickerDialog {
            objectName: "colorPickerDialog"
            onColorChosen: chosen => formModel.color = chosen
        }
    }
}
