pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Tamsel

// Export, import, deleting every account, and syncing through a folder. The sync rows come last,
// so that the rows above keep their place whether sync is on or not.
SettingsSection {
    id: section

    property MessageBar messageBar
    property StackView stack

    title: qsTr("Backup & Sync")
    SettingsTile {
        objectName: "exportTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.backup
        text: qsTr("Export Codes")
        subtitle: qsTr("Backup your 2FA codes securely")
        onClicked: flows.startExport()
    }

    SettingsTile {
        objectName: "exportLinksTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.link
        text: qsTr("Export as otpauth links")
        subtitle: qsTr("A text file other authenticator apps can read")
        onClicked: flows.startLinksExport()
    }

    SettingsTile {
        objectName: "importTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.uploadFile
        text: qsTr("Import Codes")
        subtitle: qsTr("Restore from backup")
        onClicked: flows.startImport()
    }

    SettingsTile {
        objectName: "foreignImportTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.uploadFile
        text: qsTr("Import from Another App")
        subtitle: qsTr("Aegis, 2FAS, andOTP, Bitwarden and others")
        onClicked: flows.startForeignImport()
    }

    SettingsTile {
        objectName: "deleteAllTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.deleteForever
        text: qsTr("Delete All Codes")
        subtitle: qsTr("Permanently delete all authentication codes")
        onClicked: flows.startDeleteAll()
    }

    SettingsTile {
        objectName: "syncTile"
        Layout.fillWidth: true
        visible: SyncSettings.available
        iconCodePoint: Icons.cloud
        text: qsTr("Sync Folder")
        subtitle: SyncSettings.enabled
                  ? SyncSettings.folder
                  : qsTr("Off. Sync through a shared folder")
        tappable: !SyncSettings.enabled
        onClicked: syncFolderDialog.open()
    }

    Text {
        objectName: "syncProblem"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        visible: SyncSettings.enabled && SyncSettings.problem.length > 0
        text: SyncSettings.problem
        wrapMode: Text.Wrap
        color: Theme.error
        font.pixelSize: 14
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }

    Repeater {
        model: SyncSettings.enabled ? SyncSettings.devices : []

        SettingsTile {
            required property var modelData

            Layout.fillWidth: true
            tappable: false
            iconCodePoint: Icons.folder
            text: modelData.thisComputer ? qsTr("%1 (this computer)").arg(modelData.name)
                                         : modelData.name
            subtitle: qsTr("Last wrote: %1").arg(modelData.lastWrite)
        }
    }

    SettingsTile {
        objectName: "syncOffTile"
        Layout.fillWidth: true
        visible: SyncSettings.enabled
        iconCodePoint: Icons.close
        text: qsTr("Turn Off Sync")
        subtitle: qsTr("This computer stops syncing; its accounts stay")
        onClicked: {
            SyncSettings.disable()
            section.messageBar.show(qsTr("Sync turned off"), MessageBar.Ordinary)
        }
    }

    FolderDialog {
        id: syncFolderDialog

        title: qsTr("Choose the Sync Folder")
        onAccepted: {
            const dialog = syncPasswordDialog.createObject(section, { folder: syncFolderDialog.selectedFolder })
            dialog.closed.connect(() => dialog.destroy())
            dialog.open()
        }
    }

    Component {
        id: syncPasswordDialog

        BackupPasswordDialog {
            id: passwordDialog

            property url folder

            objectName: "syncPasswordDialog"
            title: qsTr("Set Sync Password")
            confirmText: qsTr("Start Sync")
            messageBar: section.messageBar
            onAccepted: {
                const problem = SyncSettings.enable(passwordDialog.folder, passwordDialog.password)
                section.messageBar.show(problem.length > 0 ? problem : qsTr("Sync started"),
                                        MessageBar.Ordinary)
            }
        }
    }

    BackupFlows {
        id: flows

        messageBar: section.messageBar
        stack: section.stack
    }
}
