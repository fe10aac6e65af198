pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// Changes an existing account in the account form. Closing it any way but by a successful
// "Update" keeps the account as it was.
DialogFrame {
    id: dialog

    // The account to edit; when it is gone the dialog closes as soon as it opens.
    property string accountId

    objectName: "editAuthCodeDialog"
    title: qsTr("Edit 2FA Code")
    width: Math.min(400, parent ? parent.width - 48 : 400)
    // With the form's own offset, 16 between the title and the first field.
    topPadding: 8
    onOpened: {
        if (form.loaded)
            form.focusName()
        else
            reject()
    }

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

    AuthCodeForm {
        id: form

        objectName: "editForm"
        // Room for the floating label of the first field above it.
        y: 8
        width: dialog.availableWidth
        focus: true
        accountId: dialog.accountId
        containerColor: Theme.surfaceContainerHigh
        onSubmitted: dialog.accept()
    }
}
