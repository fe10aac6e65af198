pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Tamsel

// Every shared component in its usual states, for checking the look by eye (see gallery_main.cpp).
Window {
    id: window

    readonly property var args: Qt.application.arguments
    readonly property string mode: args.length > 1 ? args[1] : "light"
    readonly property string accent: args.length > 2 ? args[2] : "#2196f3"
    readonly property string overlay: args.length > 3 ? args[3] : ""

    width: 1260
    height: 1080
    visible: true
    title: "Component gallery"
    color: Theme.surface

    Component.onCompleted: {
        Appearance.setThemeMode(mode === "dark" ? 2 : 1)
        Appearance.setAccentColor(accent)
        overlayTimer.start()
    }

    // Opens the overlay once the theme has settled.
    Timer {
        id: overlayTimer

        interval: 600
        onTriggered: {
            if (window.overlay === "dialog")
                dialog.open()
            else if (window.overlay === "iconPicker")
                iconPicker.open()
            else if (window.overlay === "colorPicker")
                colorPicker.open()
            else if (window.overlay.length > 0)
                messageBar.show(window.overlay === "ordinary" ? "Code copied"
                                : window.overlay === "warning" ? "Some accounts were skipped because they already exist"
                                : "Import failed: the file is not a backup of this program",
                                window.overlay === "ordinary" ? MessageBar.Ordinary
                                : window.overlay === "warning" ? MessageBar.Warning
                                : MessageBar.ImportFailure)
        }
    }

    component Heading: Text {
        font: Theme.titleSmall
        color: Theme.onSurfaceVariant
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 24

        ColumnLayout {
            Layout.preferredWidth: 600
            Layout.maximumWidth: 600
            Layout.alignment: Qt.AlignTop
            spacing: 12

            Heading { text: "Top bars" }
            TopBar {
                Layout.fillWidth: true
                title: "Tamsel"
                actions: [
                    IconButton { codePoint: 0xe8b6; text: "Search" },
                    IconButton { codePoint: 0xe8b8; text: "Settings" },
                    IconButton { codePoint: 0xe5d4; text: "More" }
                ]
            }
            TopBar {
                Layout.fillWidth: true
                title: "Settings with a rather long title that has to be elided"
                navigationIcon: 0xe5c4
                navigationText: "Back"
            }

            Heading { text: "Buttons" }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                FilledButton { text: "Add account" }
                FilledButton { text: "Add account"; iconCodePoint: 0xe145 }
                TonalButton { text: "Import" }
                TonalButton { text: "Export backup"; iconCodePoint: 0xe2c4 }
                TextButton { text: "Cancel" }
                TextButton { text: "Learn more"; iconCodePoint: 0xe88e }
                OutlinedButton { text: "Auto-detect Favicon"; iconCodePoint: 0xe65f }
                FilledButton { text: "Delete"; color: Theme.error; contentColor: Theme.onError }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                FilledButton { text: "Disabled filled"; enabled: false }
                TonalButton { text: "Disabled tonal"; enabled: false }
                TextButton { text: "Disabled text"; enabled: false }
                OutlinedButton { text: "Disabled outlined"; enabled: false }
                FilledButton { text: "Focused"; Component.onCompleted: forceActiveFocus(Qt.TabFocusReason) }
            }

            Heading { text: "Icon buttons" }
            Row {
                spacing: 4
                IconButton { codePoint: 0xe14d; text: "Copy" }
                IconButton { codePoint: 0xe3c9; text: "Edit" }
                IconButton { codePoint: 0xe872; text: "Delete" }
                IconButton { codePoint: 0xe8b8; text: "Disabled"; enabled: false }
                IconButton { codePoint: 0xe897; text: "Lock"; iconColor: Theme.primary }
            }

            Heading { text: "Segmented buttons" }
            SegmentedButton {
                model: [
                    { text: "System", icon: 0xe1ab },
                    { text: "Light", icon: 0xe518 },
                    { text: "Dark", icon: 0xe51c }
                ]
                currentIndex: 1
            }
            SegmentedButton {
                Layout.fillWidth: true
                model: ["Compact", "Default", "Relaxed"]
                currentIndex: 0
            }
            SegmentedButton {
                model: ["Name", "Issuer", "Recent"]
                currentIndex: 2
                enabled: false
            }

            Heading { text: "Filter chips" }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                FilterChip { text: "All"; selected: true }
                FilterChip { text: "Work"; iconCodePoint: 0xe8f9 }
                FilterChip { text: "Personal"; iconCodePoint: 0xe7fd }
                FilterChip { text: "Finance"; iconCodePoint: 0xe870; selected: true }
                FilterChip { text: "Games" }
                FilterChip { text: "Disabled"; enabled: false }
                FilterChip { text: "Disabled on"; enabled: false; selected: true }
            }

            Heading { text: "Icons" }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [0xe7fd, 0xe7ff, 0xe574, 0xe2c7, 0xe2c8, 0xe73c, 0xe897, 0xe9e0, 0xe32a,
                            0xe90d, 0xf042, 0xe0be, 0xe8f9, 0xe0cd, 0xe870, 0xe8cc, 0xea28, 0xe2bd,
                            0xe894, 0xe7ef, 0xe429]
                    delegate: MaterialIcon {
                        required property int modelData
                        codePoint: modelData
                        color: Theme.primary
                    }
                }
            }

            Heading { text: "Account icons: predefined, no domain (key), unloadable image, card sizes" }
            Row {
                spacing: 12
                FaviconImage { name: "Example"; predefinedIcon: 0xe870; tint: "#e91e63" }
                FaviconImage { name: "(alice)" }
                FaviconImage { customIconUrl: "file:///nonexistent.png"; predefinedIcon: 0xe2bd }
                Repeater {
                    model: [14.4, 17.4, 20.4, 24]
                    delegate: FaviconImage {
                        required property real modelData
                        anchors.verticalCenter: parent.verticalCenter
                        name: "(alice)"
                        size: modelData
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12

            Heading { text: "Cards" }
            RowLayout {
                spacing: 12
                AppCard {
                    Layout.preferredWidth: 190
                    ColumnLayout {
                        spacing: 4
                        Text { text: "Example Mail"; font: Theme.titleMedium; color: Theme.onSurface }
                        Text { text: "alice@example.com"; font: Theme.bodyMedium; color: Theme.onSurfaceVariant }
                        Text { text: "123 456"; font: Theme.headlineSmall; color: Theme.primary }
                    }
                }
                AppCard {
                    Layout.preferredWidth: 190
                    outlined: true
                    color: Theme.surface
                    Text { text: "Outlined card"; font: Theme.bodyLarge; color: Theme.onSurface }
                }
                AppCard {
                    Layout.preferredWidth: 190
                    color: Theme.primaryContainer
                    Text { text: "Container card"; font: Theme.bodyLarge; color: Theme.onPrimaryContainer }
                }
            }

            Heading { text: "Type scale" }
            Repeater {
                model: ["headlineSmall", "titleLarge", "titleMedium", "titleSmall", "bodyLarge",
                        "bodyMedium", "bodySmall", "labelLarge", "labelMedium", "labelSmall"]
                delegate: Text {
                    required property string modelData
                    text: modelData + ": Sentence case, 0123456789"
                    font: Theme[modelData]
                    color: Theme.onSurface
                }
            }

            Heading { text: "Colour roles" }
            Grid {
                columns: 4
                spacing: 4
                Repeater {
                    model: ["primary", "onPrimary", "primaryContainer", "onPrimaryContainer",
                            "secondary", "onSecondary", "secondaryContainer", "onSecondaryContainer",
                            "tertiary", "onTertiary", "tertiaryContainer", "onTertiaryContainer",
                            "error", "onError", "errorContainer", "onErrorContainer",
                            "surface", "onSurface", "surfaceVariant", "onSurfaceVariant",
                            "outline", "outlineVariant", "inverseSurface", "inverseOnSurface",
                            "surfaceContainerLowest", "surfaceContainerLow", "surfaceContainer",
                            "surfaceContainerHigh", "surfaceContainerHighest", "surfaceDim",
                            "surfaceBright", "inversePrimary"]
                    delegate: Rectangle {
                        required property string modelData
                        width: 148
                        height: 30
                        radius: 4
                        color: Theme[modelData]
                        border.width: 1
                        border.color: Theme.outlineVariant
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData
                            font: Theme.labelSmall
                            color: parent.color.hslLightness > 0.5 ? "black" : "white"
                        }
                    }
                }
            }
        }
    }

    DialogFrame {
        id: dialog

        title: "Delete account?"
        actions: [
            TextButton { text: "Cancel"; onClicked: dialog.reject() },
            FilledButton { text: "Delete"; onClicked: dialog.accept() }
        ]

        Text {
            width: dialog.availableWidth
            text: "The account and its codes are removed from this device. This cannot be undone."
            font: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }

    MessageBar {
        id: messageBar
    }

    IconPickerDialog {
        id: iconPicker

        accountColor: "#e91e63"
        predefinedIcon: "creditCard"
        serviceName: "Example (alice)"
    }

    ColorPickerDialog {
        id: colorPicker

        currentColor: "#2196f3"
    }
}
