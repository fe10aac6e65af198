import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tamsel

// Export, import and deleting every account.
SettingsSection {
    id: section

    property MessageBar messageBar
    property StackView stack

    title: "Backup & Sync"

    SettingsTile {
        objectName: "exportTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.backup
        text: "Export Codes"
        subtitle: "Backup your 2FA codes securely"
        onClicked: flows.startExport()
    }

    SettingsTile {
        objectName: "importTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.uploadFile
        text: "Import Codes"
        subtitle: "Restore from backup"
        onClicked: flows.startImport()
    }

    SettingsTile {
        objectName: "deleteAllTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.deleteForever
        text: "Delete All Codes"
        subtitle: "Permanently delete all authentication codes"
        onClicked: flows.startDeleteAll()
    }

    BackupFlows {
        id: flows

        messageBar: section.messageBar
        stack: section.stack
    }
}
