import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tamsel

// Export, import and deleting every account.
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

    BackupFlows {
        id: flows

        messageBar: section.messageBar
        stack: section.stack
    }
}
