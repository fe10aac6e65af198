pragma Singleton
pragma ComponentBehavior: Bound

import QtQuick
import Tamsel

// The look every screen shares: the colour roles of the scheme in use, the typefaces, the
// Material 3 type scale, shapes and state-layer opacities. Components take colours only from here.
QtObject {
    id: theme

    // A change of theme mode or accent colour fades to the new colours over this many ms.
    readonly property int transitionDuration: 200
    readonly property bool dark: Appearance.dark

    // Colour roles of the tonal-spot scheme generated from the accent colour. A declared property
    // named on<Upper> cannot take a binding (QML reads it as a signal handler), so every role is an
    // alias of a property of `_roles` below.
    readonly property alias primary: roles.rolePrimary
    readonly property alias onPrimary: roles.roleOnPrimary
    readonly property alias primaryContainer: roles.rolePrimaryContainer
    readonly property alias onPrimaryContainer: roles.roleOnPrimaryContainer
    readonly property alias secondary: roles.roleSecondary
    readonly property alias onSecondary: roles.roleOnSecondary
    readonly property alias secondaryContainer: roles.roleSecondaryContainer
    readonly property alias onSecondaryContainer: roles.roleOnSecondaryContainer
    readonly property alias tertiary: roles.roleTertiary
    readonly property alias onTertiary: roles.roleOnTertiary
    readonly property alias tertiaryContainer: roles.roleTertiaryContainer
    readonly property alias onTertiaryContainer: roles.roleOnTertiaryContainer
    readonly property alias error: roles.roleError
    readonly property alias onError: roles.roleOnError
    readonly property alias errorContainer: roles.roleErrorContainer
    readonly property alias onErrorContainer: roles.roleOnErrorContainer
    readonly property alias background: roles.roleBackground
    readonly property alias onBackground: roles.roleOnBackground
    readonly property alias surface: roles.roleSurface
    readonly property alias onSurface: roles.roleOnSurface
    readonly property alias surfaceVariant: roles.roleSurfaceVariant
    readonly property alias onSurfaceVariant: roles.roleOnSurfaceVariant
    readonly property alias outline: roles.roleOutline
    readonly property alias outlineVariant: roles.roleOutlineVariant
    readonly property alias shadow: roles.roleShadow
    readonly property alias scrim: roles.roleScrim
    readonly property alias inverseSurface: roles.roleInverseSurface
    readonly property alias inverseOnSurface: roles.roleInverseOnSurface
    readonly property alias inversePrimary: roles.roleInversePrimary
    readonly property alias surfaceDim: roles.roleSurfaceDim
    readonly property alias surfaceBright: roles.roleSurfaceBright
    readonly property alias surfaceContainerLowest: roles.roleSurfaceContainerLowest
    readonly property alias surfaceContainerLow: roles.roleSurfaceContainerLow
    readonly property alias surfaceContainer: roles.roleSurfaceContainer
    readonly property alias surfaceContainerHigh: roles.roleSurfaceContainerHigh
    readonly property alias surfaceContainerHighest: roles.roleSurfaceContainerHighest
    readonly property alias surfaceTint: roles.roleSurfaceTint

    // Top bars: no elevation; a tint of the primary container in the light theme.
    readonly property color topBarBackground: dark ? surfaceContainerHighest
                                                   : withAlpha(primaryContainer, 0.3)
    readonly property color topBarForeground: dark ? "#ffffff" : Qt.rgba(0, 0, 0, 0.87)

    // Message-bar kinds that are not roles of the scheme; the text colours keep them legible.
    readonly property color warning: "#ff9800"
    readonly property alias onWarning: roles.textOnWarning
    readonly property color failure: "#d32f2f"
    readonly property alias onFailure: roles.textOnFailure

    // The neutral grey of hints on empty pages: the scheme's, which is legible on its surfaces.
    readonly property alias hint: roles.roleOnSurfaceVariant

    // Typefaces. Icons are stored as code points of this font (under the family name
    // "MaterialIcons"; the installed font calls itself "Material Icons").
    readonly property string textFont: "Roboto"
    readonly property string titleFont: _poppins.name
    readonly property string iconFont: "Material Icons"

    // Material 3 type scale: size (px), weight and tracking.
    readonly property font headlineSmall: _type(24, Font.Normal, 0)
    readonly property font titleLarge: _type(22, Font.Normal, 0)
    readonly property font titleMedium: _type(16, Font.Medium, 0.15)
    readonly property font titleSmall: _type(14, Font.Medium, 0.1)
    readonly property font bodyLarge: _type(16, Font.Normal, 0.5)
    readonly property font bodyMedium: _type(14, Font.Normal, 0.25)
    readonly property font bodySmall: _type(12, Font.Normal, 0.4)
    readonly property font labelLarge: _type(14, Font.Medium, 0.1)
    readonly property font labelMedium: _type(12, Font.Medium, 0.5)
    readonly property font labelSmall: _type(11, Font.Medium, 0.5)
    readonly property font topBarTitleFont: Qt.font({ family: titleFont, pixelSize: 24, weight: 600 })

    // The account card's measures for the chosen card padding. A named type, so bindings to its
    // members are checked like any other property.
    component CardMeasures: QtObject {
        // Indexed by CardPadding: compact, normal, relaxed.
        readonly property var _table: [
            { insets: [12, 4, 6, 2], margin: [12, 2], iconBox: 24, gap: 8, rowGap: 2,
                       nameSize: 14, codeSize: 20, actionIcon: 16, chipHeight: 32, chipLabelSize: 10 },
            { insets: [16, 10, 8, 10], margin: [16, 4], iconBox: 29, gap: 12, rowGap: 6,
                      nameSize: 16, codeSize: 24, actionIcon: 20, chipHeight: 40, chipLabelSize: 12 },
            { insets: [20, 14, 10, 14], margin: [20, 8], iconBox: 34, gap: 16, rowGap: 10,
                       nameSize: 18, codeSize: 28, actionIcon: 24, chipHeight: 48, chipLabelSize: 14 }
        ]
        readonly property var current: _table[Appearance.cardPadding] ?? _table[CardPadding.Normal]

        readonly property real leftInset: current.insets[0]
        readonly property real topInset: current.insets[1]
        readonly property real rightInset: current.insets[2]
        readonly property real bottomInset: current.insets[3]
        readonly property real horizontalMargin: current.margin[0]
        readonly property real verticalMargin: current.margin[1]
        readonly property real iconBox: current.iconBox
        // The favicon takes 60 % of its box.
        readonly property real faviconSize: iconBox * 0.6
        // Icon box to name; the chip's side insets; chip to copy button.
        readonly property real gap: current.gap
        // Between the name row and the code row.
        readonly property real rowGap: current.rowGap
        readonly property real nameSize: current.nameSize
        readonly property real codeSize: current.codeSize
        readonly property real actionIcon: current.actionIcon
        // Also the copy button's side.
        readonly property real chipHeight: current.chipHeight
        readonly property real chipLabelSize: current.chipLabelSize
    }
    readonly property CardMeasures card: CardMeasures {}

    // Corner radii.
    readonly property real radiusExtraSmall: 4
    readonly property real radiusSmall: 8
    readonly property real radiusCard: 12
    readonly property real radiusDialog: 28
    // Larger than any half-height: a Rectangle clamps it, giving fully rounded ends.
    readonly property real radiusFull: 10000

    // State layers and the disabled look.
    readonly property real hoverOpacity: 0.08
    readonly property real pressOpacity: 0.10
    // Above Material's 10 %, which is too faint to find on the light surfaces.
    readonly property real focusOpacity: 0.12
    readonly property real disabledContainerOpacity: 0.12
    readonly property real disabledContentOpacity: 0.38
    readonly property real scrimOpacity: 0.32

    function _type(pixelSize: real, weight: int, letterSpacing: real): font {
        return Qt.font({ family: textFont, pixelSize: pixelSize, weight: weight,
                         letterSpacing: letterSpacing })
    }

    // WCAG AA: body text, and large text, icons and other graphics.
    readonly property real textContrast: 4.5
    readonly property real graphicsContrast: 3

    // A colour the user chose (an account's), as text or an icon on `background` (opaque): moved
    // in tone only as far as the ratio needs.
    function legibleOn(chosen: color, background: color, ratio: real): color {
        return Appearance.legibleOn(chosen, background, ratio)
    }

    function withAlpha(base: color, alpha: real): color {
        return Qt.rgba(base.r, base.g, base.b, alpha)
    }

    // A colour stored as a 32-bit ARGB number, as accounts keep theirs.
    function fromArgb(value: real): color {
        return Qt.rgba(((value >>> 16) & 255) / 255, ((value >>> 8) & 255) / 255, (value & 255) / 255,
                       ((value >>> 24) & 255) / 255)
    }

    // The opacity of a state layer over a control in its current state.
    function stateLayerOpacity(control): real {
        if (!control.enabled)
            return 0
        if (control.pressed)
            return pressOpacity
        if (control.visualFocus)
            return focusOpacity
        return control.hovered ? hoverOpacity : 0
    }

    // Loaded from the resource when the theme is first used, before any title is laid out.
    readonly property FontLoader _poppins: FontLoader {
        source: "qrc:/Tamsel/fonts/poppins-latin-600-normal.woff2"
    }

    // The colours on screen ease from the old scheme to the new one: one animation drives every
    // role, and a change during a fade starts from what is shown.
    property var _from: ({})
    property var _to: ({})
    property real _progress: 1

    function _shown(role) {
        const to = _to[role] ?? Qt.rgba(0, 0, 0, 1)
        if (_progress >= 1)
            return to
        const from = _from[role] ?? to
        const p = _progress
        return Qt.rgba(from.r + (to.r - from.r) * p, from.g + (to.g - from.g) * p,
                       from.b + (to.b - from.b) * p, from.a + (to.a - from.a) * p)
    }

    function _fadeToScheme() {
        const shown = {}
        for (const role in _to)
            shown[role] = _shown(role)
        _from = shown
        _to = Appearance.scheme
        _fade.restart()
    }

    readonly property NumberAnimation _fade: NumberAnimation {
        target: theme
        property: "_progress"
        from: 0
        to: 1
        duration: theme.transitionDuration
    }

    readonly property Connections _schemeWatch: Connections {
        target: Appearance
        function onThemeChanged() {
            theme._fadeToScheme()
        }
    }

    readonly property QtObject _roles: QtObject {
        id: roles

        property color rolePrimary: theme._shown("primary")
        property color roleOnPrimary: theme._shown("onPrimary")
        property color rolePrimaryContainer: theme._shown("primaryContainer")
        property color roleOnPrimaryContainer: theme._shown("onPrimaryContainer")
        property color roleSecondary: theme._shown("secondary")
        property color roleOnSecondary: theme._shown("onSecondary")
        property color roleSecondaryContainer: theme._shown("secondaryContainer")
        property color roleOnSecondaryContainer: theme._shown("onSecondaryContainer")
        property color roleTertiary: theme._shown("tertiary")
        property color roleOnTertiary: theme._shown("onTertiary")
        property color roleTertiaryContainer: theme._shown("tertiaryContainer")
        property color roleOnTertiaryContainer: theme._shown("onTertiaryContainer")
        property color roleError: theme._shown("error")
        property color roleOnError: theme._shown("onError")
        property color roleErrorContainer: theme._shown("errorContainer")
        property color roleOnErrorContainer: theme._shown("onErrorContainer")
        property color roleBackground: theme._shown("background")
        property color roleOnBackground: theme._shown("onBackground")
        property color roleSurface: theme._shown("surface")
        property color roleOnSurface: theme._shown("onSurface")
        property color roleSurfaceVariant: theme._shown("surfaceVariant")
        property color roleOnSurfaceVariant: theme._shown("onSurfaceVariant")
        property color roleOutline: theme._shown("outline")
        property color roleOutlineVariant: theme._shown("outlineVariant")
        property color roleShadow: theme._shown("shadow")
        property color roleScrim: theme._shown("scrim")
        property color roleInverseSurface: theme._shown("inverseSurface")
        property color roleInverseOnSurface: theme._shown("inverseOnSurface")
        property color roleInversePrimary: theme._shown("inversePrimary")
        property color roleSurfaceDim: theme._shown("surfaceDim")
        property color roleSurfaceBright: theme._shown("surfaceBright")
        property color roleSurfaceContainerLowest: theme._shown("surfaceContainerLowest")
        property color roleSurfaceContainerLow: theme._shown("surfaceContainerLow")
        property color roleSurfaceContainer: theme._shown("surfaceContainer")
        property color roleSurfaceContainerHigh: theme._shown("surfaceContainerHigh")
        property color roleSurfaceContainerHighest: theme._shown("surfaceContainerHighest")
        property color roleSurfaceTint: theme._shown("surfaceTint")
        property color textOnWarning: Qt.rgba(0, 0, 0, 0.87)
        property color textOnFailure: "#ffffff"
    }

    Component.onCompleted: {
        _to = Appearance.scheme
        _from = _to
    }
}
