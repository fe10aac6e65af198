import QtQuick
import QtQuick.Layouts
import Tamsel

// How the app lives on the desktop: in the tray when its window is closed, and from login.
SettingsSection {
    id: section

    title: qsTr("Desktop")
    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: Icons.settingsOverscan
        text: qsTr("Keep Running in the Tray")
        subtitle: qsTr("Keep running in the tray when the window is closed")
        tappable: false
    }

    SettingsSelector {
        objectName: "keepInTraySelector"
        model: [
            //: A setting switched off.
            { text: qsTr("Off"), on: false },
            //: A setting switched on.
            { text: qsTr("On"), on: true }
        ]
        currentIndex: DesktopSettings.keepRunningInTray ? 1 : 0
        onActivated: index => DesktopSettings.setKeepRunningInTray(model[index].on)
    }

    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: Icons.restartAlt
        text: qsTr("Start on Login")
        subtitle: qsTr("Open the app when you log in")
        tappable: false
    }

    SettingsSelector {
        objectName: "startOnLoginSelector"
        model: [
            { text: qsTr("Off"), on: false },
            { text: qsTr("On"), on: true }
        ]
        currentIndex: DesktopSettings.startOnLogin ? 1 : 0
        onActivated: index => DesktopSettings.setStartOnLogin(model[index].on)
    }
}
