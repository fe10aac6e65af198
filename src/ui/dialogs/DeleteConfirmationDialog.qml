import QtQuick
import Tamsel

// Asks before an account is deleted for good.
ConfirmDialog {
    property string accountName

    objectName: "deleteConfirmationDialog"
    title: qsTr("Delete 2FA Code")
    titleFont: Qt.font({ family: Theme.textFont, pixelSize: 24, weight: 600 })
    message: qsTr("Are you sure you want to delete \"%1\"? This action cannot be undone.")
                 .arg(accountName)
    confirmText: qsTr("Delete")
    confirmColor: Theme.error
    confirmContentColor: Theme.onError
}
