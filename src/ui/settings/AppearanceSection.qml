import QtQuick
import QtQuick.Layouts
import Tamsel

// Light, automatic or dark; the accent colour; the card density.
SettingsSection {
    id: section

    title: "Appearance"

    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: 0xe51c
        text: "Dark Mode"
        subtitle: "Switch between light and dark theme"
        tappable: false
    }

    SettingsSelector {
        objectName: "themeModeSelector"
        // Segments in screen order.
        model: [
            { text: "Light", icon: 0xe518, mode: ThemeMode.Light },
            { text: "Auto", icon: 0xe1ab, mode: ThemeMode.System },
            { text: "Dark", icon: 0xe51c, mode: ThemeMode.Dark }
        ]
        currentIndex: model.findIndex(segment => segment.mode === Appearance.themeMode)
        onActivated: index => Appearance.setThemeMode(model[index].mode)
    }

    SettingsTile {
        objectName: "accentColorTile"
        Layout.fillWidth: true
        iconCodePoint: 0xe3b7
        text: "Accent Color"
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
        iconCodePoint: 0xe8e9
        text: "Card Density"
        subtitle: "Adjust the spacing between cards"
        tappable: false
    }

    SettingsSelector {
        objectName: "densitySelector"
        model: [
            { text: "Compact", icon: 0xeba8, padding: CardPadding.Compact },
            { text: "Default", icon: 0xeb9e, padding: CardPadding.Normal },
            { text: "Relaxed", icon: 0xeba9, padding: CardPadding.Relaxed }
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
