pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// An account's otpauth link as a QR code, to carry the account to another device, with its name,
// a warning, and "Copy link". The link itself is never shown. With a PIN set, the PIN is asked
// first; a wrong one shows nothing of the account.
DialogFrame {
    id: dialog

    property string accountId
    property string accountName
    // The PIN was entered, or none is set.
    property bool unlocked: !AppLock.pinSet
    property bool linkCopied: false

    // The PIN is being checked.
    property bool checking: false

    function _checkPin() {
        if (checking)
            return
        checking = true
        AppLock.checkPin(pinField.text, right => {
            checking = false
            if (right) {
                pinField.errorText = ""
                unlocked = true
                return
            }
            pinField.errorText = qsTr("Incorrect PIN")
            pinField.text = ""
            pinField.forceActiveFocus()
        })
    }

    function _copyLink() {
        linkCopied = AccountList.copyLink(accountId)
    }

    objectName: "accountQrDialog"
    title: unlocked ? qsTr("QR Code") : qsTr("Enter PIN")
    // Once it shows the code it only informs; before, it asks for the PIN.
    kind: unlocked ? DialogFrame.Information : DialogFrame.Question
    width: Math.min(400, parent ? parent.width - 48 : 400)
    onOpened: {
        if (!unlocked)
            pinField.forceActiveFocus()
    }

    Column {
        width: dialog.availableWidth
        spacing: 16

        // Asked before anything of the account is drawn.
        Column {
            width: parent.width
            visible: !dialog.unlocked
            spacing: 16
            // Room for the floating label, which sits half above the field.
            topPadding: 8

            Text {
                width: parent.width
                text: qsTr("Enter your PIN to show this account's QR code.")
                font: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }

            PinField {
                id: pinField

                objectName: "qrPinField"
                width: parent.width
                label: qsTr("Enter PIN")
                leadingIconCodePoint: Icons.pin
                containerColor: Theme.surfaceContainerHigh
                onAccepted: dialog._checkPin()
            }
        }

        // Nothing of the account is drawn before the PIN.
        Column {
            objectName: "qrContent"
            width: parent.width
            visible: dialog.unlocked
            spacing: 16

            // White in both themes, with the quiet zone the image carries: scanners need the
            // contrast.
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: qrImage.width
                height: qrImage.height
                radius: Theme.radiusSmall
                color: "white"

                Image {
                    id: qrImage

                    objectName: "qrImage"
                    width: 256
                    height: width
                    sourceSize.width: 256
                    sourceSize.height: 256
                    source: dialog.unlocked ? AccountList.qrCodeUrl(dialog.accountId) : ""
                    // Modules stay whole pixels, and the code is drawn anew each time, so no copy
                    // of it lingers in the image cache.
                    smooth: false
                    cache: false
                    fillMode: Image.Pad
                }
            }

            Text {
                objectName: "qrAccountName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog.unlocked ? dialog.accountName : ""
                font: Theme.titleMedium
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "qrWarning"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Anyone who sees this code can copy the account.")
                font: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }

    actions: [
        TextButton {
            objectName: "closeButton"
            text: dialog.unlocked ? qsTr("Close") : qsTr("Cancel")
            onClicked: dialog.reject()
        },
        TonalButton {
            objectName: "copyLinkButton"
            visible: dialog.unlocked
            text: dialog.linkCopied ? qsTr("Link copied") : qsTr("Copy link")
            iconCodePoint: Icons.link
            onClicked: dialog._copyLink()
        },
        FilledButton {
            objectName: "pinContinueButton"
            enabled: !dialog.checking
            visible: !dialog.unlocked
            text: qsTr("Continue")
            onClicked: dialog._checkPin()
        }
    ]
}
