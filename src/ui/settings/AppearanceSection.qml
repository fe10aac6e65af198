import QtQuick
import QtQuick.Layouts
import Tamsel

// Light, automatic or dark; the accent colour; the card density.
SettingsSection {
    id: section

    title: "Appearance"

    SettingsTile {
        Layout.fillWidth: true
        iconCodePoint: Icons.darkMode
        text: "Dark Mode"
        subtitle: "Switch between light and dark theme"
        tappable: false
    }

    SettingsSelector {
        objectName: "themeModeSelector"
        // Segments in screen order; the stored modes are 0 system, 1 light, 2 dark.
        model: [
            { text: "Light", icon: Icons.lightMode, mode: 1 },
            { text: "Auto", icon: Icons.brightnessAuto, mode: 0 },
            { text: "Dark", icon: Icons.darkMode, mode: 2 }
        ]
        currentIndex: model.findIndex(segment => segment.mode === Appearance.themeMode)
        onActivated: index => Appearance.setThemeMode(model[index].mode)
    }

    SettingsTile {
        objectName: "accentColorTile"
        Layout.fillWidth: true
        iconCodePoint: Icons.colorLens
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
        iconCodePoint: Icons.viewAgenda
        text: "Card Density"
        subtitle: "Adjust the spacing between cards"
        tappable: false
    }

    SettingsSelector {
        objectName: "densitySelector"
        model: [
            { text: "Compact", icon: Icons.densitySmall, padding: "compact" },
            { text: "Default", icon: Icons.densityMedium, padding: "normal" },
            { text: "Relaxed", icon: Icons.densityLarge, padding: "relaxed" }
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
