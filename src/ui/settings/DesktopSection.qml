import QtQuick
import QtQuick.Layouts
import Tamsel

// How the app lives on the desktop: locking itself when left alone, copied codes that do not
// stay on the clipboard, a shortcut that reaches it from anywhere, the tray when its window is
// closed, and starting on login.
SettingsSection {
    id: section

    title: qsTr("Desktop")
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
