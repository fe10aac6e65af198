import QtQuick
import QtQuick.Layouts
import Tamsel

// The version, the product page, the introduction again, and the window-size reset.
SettingsSection {
    id: section

    // Where the reset says it is done.
    property MessageBar messageBar

    signal showIntroduction

    title: "About"

    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: Icons.info
        text: "Version"
        subtitle: AboutApplication.version
        tappable: false
    }

    SettingsTile {
        objectName: "privacyPolicyTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.policy
        text: "Privacy Policy"
        onClicked: AboutApplication.openProductPage()
    }

    SettingsTile {
        objectName: "termsOfServiceTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.description
        text: "Terms of Service"
        onClicked: AboutApplication.openProductPage()
    }

    SettingsTile {
        objectName: "showIntroductionTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.help
        text: "Show Introduction"
        onClicked: section.showIntroduction()
    }

    SettingsTile {
        objectName: "resetWindowTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.settingsOverscan
        text: "Reset Window Size"
        subtitle: "Restore default window dimensions"
        onClicked: {
            const dialog = resetConfirmation.createObject(section)
            dialog.closed.connect(dialog.destroy)
            dialog.open()
        }
    }

    Connections {
        target: WindowSize

        function onResetFinished() {
            if (section.messageBar)
                section.messageBar.show("Window size reset to defaults", "ordinary")
        }
    }

    Component {
        id: resetConfirmation

        ConfirmDialog {
            objectName: "resetWindowDialog"
            title: "Reset Window Size?"
            message: "This will reset the window to its default size (500x1000)."
            confirmText: "Reset"
            onConfirmed: WindowSize.reset()
        }
    }
}
