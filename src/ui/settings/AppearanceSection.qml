import QtQuick
import QtQuick.Layouts
import Tamsel

// Light, automatic or dark; the accent colour; the card density.
SettingsSection {
    id: section

    title: qsTr("Appearance")
    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: Icons.darkMode
        text: qsTr("Dark Mode")
        subtitle: qsTr("Switch between light and dark theme")
        tappable: false
    }

    SettingsSelector {
        objectName: "themeModeSelector"
        // Segments in screen order.
        model: [
            //: The light theme.
            { text: qsTr("Light"), icon: Icons.lightMode, mode: ThemeMode.Light },
            //: The theme that follows the system's light or dark setting.
            { text: qsTr("Auto"), icon: Icons.brightnessAuto, mode: ThemeMode.System },
            //: The dark theme.
            { text: qsTr("Dark"), icon: Icons.darkMode, mode: ThemeMode.Dark }
        ]
        currentIndex: model.findIndex(segment => segment.mode === Appearance.themeMode)
        onActivated: index => Appearance.setThemeMode(model[index].mode)
    }

    SettingsTile {
        objectName: "accentColorTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.colorLens
        text: qsTr("Accent Color")
        onClicked: {
            const dialog = colorPicker.createObject(section, { currentColor: Theme.primary })
            dialog.closed.connect(dialog.destroy)
            dialog.open()
        }

        Rectangle {
            width: 24
            height: 24
            radius: 12
            color: Theme.primary
        }
    }

    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: Icons.viewAgenda
        text: qsTr("Card Density")
        subtitle: qsTr("Adjust the spacing between cards")
        tappable: false
    }

    SettingsSelector {
        objectName: "densitySelector"
        model: [
            //: Card density: little space between cards.
            { text: qsTr("Compact"), icon: Icons.densitySmall, padding: CardPadding.Compact },
            //: Card density: the usual space between cards.
            { text: qsTr("Default"), icon: Icons.densityMedium, padding: CardPadding.Normal },
            //: Card density: much space between cards.
            { text: qsTr("Relaxed"), icon: Icons.densityLarge, padding: CardPadding.Relaxed }
        ]
        currentIndex: model.findIndex(segment => segment.padding === Appearance.cardPadding)
        onActivated: index => Appearance.setCardPadding(model[index].padding)
    }

    Component {
        id: colorPicker

        ColorPickerDialog {
            objectName: "accentColorPicker"
            onColorChosen: chosen => Appearance.setAccentColor(chosen)
        }
    }
}
