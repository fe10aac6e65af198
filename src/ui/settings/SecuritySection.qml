import QtQuick
import QtQuick.Layouts
import Tamsel

// Setting, changing or removing the PIN that locks the application.
SettingsSection {
    id: section

    property MessageBar messageBar

    title: "Security"

    SettingsTile {
        objectName: "pinTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.pin
        text: AppLock.pinSet ? "Manage PIN Code" : "Set PIN Code"
        subtitle: AppLock.pinSet ? "Change or remove your PIN code" : "Set a PIN code to protect your app"
        onClicked: pinFlow.start()
    }

    PinManagementFlow {
        id: pinFlow

        objectName: "pinFlow"

        messageBar: section.messageBar
    }
}
