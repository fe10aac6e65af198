pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tamsel

// One account: its icon, name and menu above its live code, category and copy button. A click
// anywhere copies the code and shows "COPIED" in its place for 1.5 s. An account with a period
// other than 30 s shows a ring of its own beside the code; one whose secret does not decode shows
// "Invalid secret" instead of a code and copies nothing.
T.AbstractButton {
    id: card

    property string accountId
    property string name
    property string currentCode
    // ARGB, as the account stores it.
    property real accountColor
    property string categoryLabel
    property int categoryIcon
    property string customIconUrl
    property int predefinedIcon
    // Seconds per code; the shared bar counts down the 30-second ones.
    property int period: 30
    property bool secretValid: true
    // Set while "COPIED" replaces the code.
    readonly property bool copied: copiedTimer.running

    readonly property color tint: Theme.fromArgb(accountColor)
    // The category chip's wash of the account's colour, and the colour its label and the icons
    // take there: the account's own, darkened or lightened where it would be hard to read.
    readonly property color _chipColor: Theme.withAlpha(tint, 0.1)
    readonly property color _tintOnChip: Qt.tint(Theme.surface, _chipColor)
    readonly property color _labelTint: Theme.legibleOn(tint, _tintOnChip, Theme.textContrast)
    readonly property color _iconTint: Theme.legibleOn(tint, _tintOnChip, Theme.graphicsContrast)
    // The seconds left as the card's accessible name gives them.
    property int _secondsLeftWhenRead: period

    // The menu's "Edit": whoever shows the card opens the form.
    signal editRequested
    // A copy was tried on an account whose secret does not decode.
    signal invalidSecretClicked

    // Copies what the card shows now; the code may roll over before the label changes. A second
    // copy while "COPIED" shows does not prolong it.
    function copyCode() {
        if (!secretValid) {
            invalidSecretClicked()
            return
        }
        if (!AccountList.copyCode(currentCode))
            return
        if (!copiedTimer.running)
            copiedTimer.start()
    }

    function openMenu() {
        menu.open()
    }

    objectName: "card-" + accountId
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: Theme.card.leftInset
    topPadding: Theme.card.topInset
    rightPadding: Theme.card.rightInset
    bottomPadding: Theme.card.bottomInset
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // Read as "<name>, code 1 2 3 4 5 6, 18 seconds left". The seconds are read from the clock when
    // the card gets the focus and when its code changes, so a screen reader is not told of every
    // tick.
    Accessible.role: Accessible.Button
    Accessible.name: secretValid
        //: A card as a screen reader reads it: the account, its code digit by digit, the time left.
        ? qsTr("%1, code %2, %n seconds left", "", _secondsLeftWhenRead).arg(name)
            .arg(currentCode.split("").join(" "))
        : qsTr("%1, invalid secret").arg(name)
    Accessible.description: categoryLabel
    // Assistive tools' press action copies the code, as a click does.
    Accessible.onPressAction: copyCode()

    onClicked: copyCode()
    onActiveFocusChanged: {
        if (activeFocus)
            _readSecondsLeft()
    }
    onCurrentCodeChanged: _readSecondsLeft()
    onPeriodChanged: _readSecondsLeft()
    Component.onCompleted: _readSecondsLeft()

    function _readSecondsLeft() {
        _secondsLeftWhenRead = Countdown.secondsLeftNow(period)
    }

    Timer {
        id: copiedTimer

        objectName: "copiedTimer"
        interval: 1500
    }

    background: Rectangle {
        objectName: "cardBackground"
        radius: Theme.radiusCard
        color: Theme.surface
        border.width: 1
        border.color: SortAndFilter.sortOption === SortOption.Manual ? Theme.withAlpha(card.tint, 0.7)
                                                            : Theme.outlineVariant

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: card.tint
            opacity: card.pressed ? 0.08 : card.visualFocus ? Theme.focusOpacity
                   : card.hovered ? 0.05 : 0
        }

        // The keyboard focus: Material's focus ring just outside the card.
        Rectangle {
            objectName: "cardFocusRing"
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.width: 3
            border.color: Theme.secondary
            visible: card.visualFocus
        }
    }

    contentItem: Column {
        spacing: Theme.card.rowGap

        Item {
            width: parent.width
            height: Math.max(iconBox.height, nameText.height, menuButton.height)

            Rectangle {
                id: iconBox

                anchors.verticalCenter: parent.verticalCenter
                width: Theme.card.iconBox
                height: width
                radius: Theme.radiusSmall
                color: card._chipColor

                FaviconImage {
                    anchors.centerIn: parent
                    name: card.name
                    size: Theme.card.faviconSize
                    customIconUrl: card.customIconUrl
                    predefinedIcon: card.predefinedIcon
                    tint: card._iconTint
                }
            }

            Text {
                id: nameText

                objectName: "cardName"
                anchors.left: iconBox.right
                anchors.leftMargin: Theme.card.gap
                anchors.right: menuButton.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: card.name
                font.family: Theme.textFont
                font.pixelSize: Theme.card.nameSize
                font.weight: Font.Medium
                color: Theme.onSurface
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            CardActionButton {
                id: menuButton

                objectName: "cardMenuButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                side: Theme.card.actionIcon * 2
                codePoint: Icons.moreVert
                iconColor: Theme.onSurfaceVariant
                text: qsTr("Options")
                onClicked: card.openMenu()
            }
        }

        Item {
            width: parent.width
            height: Math.max(codeView.height, copyButton.height)

            Item {
                id: codeView

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: card.secretValid ? Math.max(codeText.implicitWidth, copiedText.implicitWidth)
                                        : invalidText.implicitWidth
                height: codeText.implicitHeight
                clip: true

                CodeText {
                    id: codeText

                    objectName: "codeText"
                    text: card.currentCode
                    color: Theme.onSurface
                    shown: !card.copied
                    visible: card.secretValid
                }

                Text {
                    id: invalidText

                    objectName: "invalidSecretText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !card.secretValid
                    //: Shown in place of the code when the account's secret cannot be read.
                    text: qsTr("Invalid secret")
                    font.family: Theme.textFont
                    font.pixelSize: Theme.card.nameSize
                    font.weight: Font.Medium
                    color: Theme.error
                }

                CodeText {
                    id: copiedText

                    objectName: "copiedText"
                    //: Shown for a moment in place of the code once it is copied.
                    text: qsTr("COPIED")
                    color: Theme.primary
                    shown: card.copied
                }
            }

            Loader {
                id: ringLoader

                anchors.left: codeView.right
                anchors.leftMargin: active ? Theme.card.gap : 0
                anchors.verticalCenter: parent.verticalCenter
                // Only cards off the shared 30-second step follow the tick at all.
                active: card.period !== 30 && card.secretValid
                width: active ? implicitWidth : 0
                source: "PeriodRing.qml"
                onLoaded: item.period = Qt.binding(() => card.period)
            }

            Rectangle {
                id: chip

                objectName: "categoryChip"
                anchors.right: copyButton.left
                anchors.rightMargin: Theme.card.gap
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(chipRow.implicitWidth + 2 * Theme.card.gap,
                                copyButton.x - Theme.card.gap - ringLoader.x - ringLoader.width - 8)
                height: Theme.card.chipHeight
                radius: Theme.radiusSmall
                color: card._chipColor
                clip: true

                Row {
                    id: chipRow

                    anchors.centerIn: parent
                    spacing: Theme.card.gap / 2

                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: card.categoryIcon
                        size: Theme.card.actionIcon * 0.8
                        color: card._iconTint
                    }

                    Text {
                        objectName: "categoryLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.categoryLabel
                        font.family: Theme.textFont
                        font.pixelSize: Theme.card.chipLabelSize
                        font.weight: Font.Medium
                        color: card._labelTint
                    }
                }
            }

            CardActionButton {
                id: copyButton

                objectName: "copyButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                side: Theme.card.chipHeight
                radius: Theme.radiusSmall
                codePoint: Icons.contentCopy
                iconColor: Theme.primary
                containerColor: Theme.withAlpha(Theme.primary, 0.1)
                text: qsTr("Copy code")
                enabled: card.secretValid
                opacity: enabled ? 1 : 0.38
                onClicked: card.copyCode()
            }
        }
    }

    AppMenu {
        id: menu

        objectName: "cardMenu"
        x: card.width - 40
        y: 40

        AppMenuHeader {
            text: qsTr("Options")
        }

        AppMenuItem {
            objectName: "editEntry"
            text: qsTr("Edit")
            iconCodePoint: Icons.edit
            onTriggered: Qt.callLater(card.editRequested)
        }

        AppMenuItem {
            objectName: "showQrCodeEntry"
            text: qsTr("Show QR Code")
            iconCodePoint: Icons.qrCode
            enabled: card.secretValid
            onTriggered: Qt.callLater(card._openQrCode)
        }

        AppMenuItem {
            objectName: "changeColorEntry"
            text: qsTr("Change Color")
            iconCodePoint: Icons.palette
            onTriggered: Qt.callLater(card._openColorPicker)
        }

        AppMenuItem {
            objectName: "deleteEntry"
            text: qsTr("Delete")
            iconCodePoint: Icons.trash
            iconColor: Theme.error
            textColor: Theme.error
            onTriggered: Qt.callLater(card._openDeleteConfirmation)
        }
    }

    // The dialogs belong to the card, so a card that has left the screen changes nothing.
    function _openColorPicker() {
        _openDialog(colorPicker, { currentColor: tint })
    }

    function _openQrCode() {
        _openDialog(qrCodeDialog, { accountId: accountId, accountName: name })
    }

    function _openDeleteConfirmation() {
        _openDialog(deleteConfirmation, { accountName: name })
    }

    // The dialog open now, if any.
    property QtObject _dialog: null

    function _openDialog(component, properties) {
        const dialog = component.createObject(card, properties)
        dialog.closed.connect(() => {
            // The card may be gone by the time the dialog has faded out; the dialog went with it.
            if (!card)
                return
            card._dialog = null
            dialog.destroy()
        })
        _dialog = dialog
        dialog.open()
    }

    Component {
        id: colorPicker

        ColorPickerDialog {
            objectName: "colorPickerDialog"
            onColorChosen: chosen => AccountList.updateCodeColor(card.accountId, chosen)
        }
    }

    Component {
        id: qrCodeDialog

        AccountQrDialog {}
    }

    // Made the first time it is needed: most cards never show it.
    property MessageBar _invalidSecretNotice: null

    function _tellInvalidSecret() {
        if (!_invalidSecretNotice)
            _invalidSecretNotice = invalidSecretNotice.createObject(card)
        _invalidSecretNotice.show(qsTr("This account's secret is invalid: edit it to fix"),
                                  MessageBar.Ordinary)
    }

    onInvalidSecretClicked: _tellInvalidSecret()

    Component {
        id: invalidSecretNotice

        MessageBar {
            objectName: "invalidSecretNotice"
        }
    }

    Component {
        id: deleteConfirmation

        DeleteConfirmationDialog {
            onConfirmed: AccountList.deleteCode(card.accountId)
        }
    }
}
