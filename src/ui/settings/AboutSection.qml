import QtQuick
import QtQuick.Layouts
import Tamsel

// The version, the product page, the introduction again, and the window-size reset.
SettingsSection {
    id: section

    // Where the reset says it is done.
    property MessageBar messageBar

    signal showIntroduction

    title: qsTr("About")
    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: Icons.info
        //: The program's version number.
        text: qsTr("Version")
        subtitle: AboutApplication.version
        tappable: false
    }

    SettingsTile {
        objectName: "privacyPolicyTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.policy
        text: qsTr("Privacy Policy")
        onClicked: AboutApplication.openProductPage()
    }

    SettingsTile {
        objectName: "termsOfServiceTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.description
        text: qsTr("Terms of Service")
        onClicked: AboutApplication.openProductPage()
    }

    SettingsTile {
        objectName: "showIntroductionTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.help
        text: qsTr("Show Introduction")
        onClicked: section.showIntroduction()
    }

    SettingsTile {
        objectName: "resetWindowTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.settingsOverscan
        text: qsTr("Reset Window Size")
        subtitle: qsTr("Restore default window dimensions")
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
                section.messageBar.show(qsTr("Window size reset to defaults"), MessageBar.Ordinary)
        }
    }

    Component {
        id: resetConfirmation

        ConfirmDialog {
            objectName: "resetWindowDialog"
            title: qsTr("Reset Window Size?")
            message: qsTr("This will reset the window to its default size (500x1000).")
            confirmText: qsTr("Reset")
            onConfirmed: WindowSize.reset()
        }
    }
}
