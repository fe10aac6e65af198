import QtQuick
import QtQuick.Layouts
import Tamsel

// How the app lives on the desktop: a shortcut that reaches it from anywhere, the tray when its
// window is closed, and starting on login.
SettingsSection {
    id: section

    title: qsTr("Desktop")
    SettingsTile {
        objectName: "shortcutTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.search
        text: qsTr("Quick Access Shortcut")
        subtitle: !QuickAccess.shortcutSupported
                  ? qsTr("Shortcuts are not available on this desktop")
                  : QuickAccess.shortcutActive
                    ? qsTr("Press it anywhere to search and copy a code")
                    : qsTr("This shortcut is taken by another program")
        tappable: false
    }

    AppTextField {
        objectName: "shortcutField"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: 24
        visible: QuickAccess.shortcutSupported
        label: qsTr("Shortcut")
        placeholderText: qsTr("For example Ctrl+Alt+T")
        text: QuickAccess.shortcut
        containerColor: Theme.surface
        input.onEditingFinished: {
            if (text !== QuickAccess.shortcut)
                QuickAccess.setShortcut(text)
            text = Qt.binding(() => QuickAccess.shortcut)
        }
    }

    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: Icons.settingsOverscan
        text: qsTr("Keep Running in the Tray")
        subtitle: DesktopSettings.trayAvailable
                  ? qsTr("Keep running in the tray when the window is closed")
                  : qsTr("This desktop shows no tray icons")
        tappable: false
    }

    SettingsSelector {
        objectName: "keepInTraySelector"
        enabled: DesktopSettings.trayAvailable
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
