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

    PinManagementFlow {
        id: pinFlow

        objectName: "pinFlow"

        messageBar: section.messageBar
    }
}
