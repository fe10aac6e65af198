import QtQuick
import QtQuick.Layouts
import Tamsel

// Setting, changing or removing the PIN that locks the application.
SettingsSection {
    id: section

    property MessageBar messageBar

    title: qsTr("Security")
    SettingsTile {
        objectName: "pinTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.pin
        text: AppLock.pinSet ? qsTr("Manage PIN Code") : qsTr("Set PIN Code")
        subtitle: AppLock.pinSet ? qsTr("Change or remove your PIN code")
                                  : qsTr("Set a PIN code to protect your app")
        onClicked: pinFlow.start()
    }

    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: Icons.lockOutline
        text: qsTr("Auto-Lock")
        subtitle: AppLock.pinSet ? qsTr("Lock the app after a time without use")
                                 : qsTr("Set a PIN code to lock the app after a time without use")
        tappable: false
    }

    SettingsSelector {
        objectName: "autoLockSelector"
        enabled: AppLock.pinSet
        model: [
            //: Auto-lock: the app never locks for lack of use.
            { text: qsTr("Never"), minutes: 0 },
            //: Auto-lock after one minute.
            { text: qsTr("1 min"), minutes: 1 },
            { text: qsTr("5 min"), minutes: 5 },
            { text: qsTr("15 min"), minutes: 15 },
            { text: qsTr("1 h"), minutes: 60 }
        ]
        currentIndex: model.findIndex(segment => segment.minutes === DesktopSettings.autoLockMinutes)
        onActivated: index => DesktopSettings.setAutoLockMinutes(model[index].minutes)
    }

    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: Icons.contentCopy
        text: qsTr("Clear Copied Codes")
        subtitle: qsTr("Remove a copied code from the clipboard after a while")
        tappable: false
    }

    SettingsSelector {
        objectName: "clipboardClearSelector"
        model: [
            //: Copied codes stay on the clipboard.
            { text: qsTr("Never"), seconds: 0 },
            { text: qsTr("15 s"), seconds: 15 },
            { text: qsTr("30 s"), seconds: 30 },
            { text: qsTr("60 s"), seconds: 60 }
        ]
        currentIndex: model.findIndex(segment => segment.seconds === DesktopSettings.clipboardClearSeconds)
        onActivated: index => DesktopSettings.setClipboardClearSeconds(model[index].seconds)
    }

    PinManagementFlow {
        id: pinFlow

        objectName: "pinFlow"

        messageBar: section.messageBar
    }
}
