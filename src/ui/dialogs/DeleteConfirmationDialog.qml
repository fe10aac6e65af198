import QtQuick
import Tamsel

// Asks before an account is deleted for good.
ConfirmDialog {
    property string accountName

    objectName: "deleteConfirmationDialog"
    title: "Delete 2FA Code"
    titleFont: Qt.font({ family: Theme.textFont, pixelSize: 24, weight: 600 })
    message: "Are you sure you want to delete \"" + accountName + "\"? This action cannot be undone."
    confirmText: "Delete"
    confirmColor: Theme.error
    confirmContentColor: Theme.onError
}
