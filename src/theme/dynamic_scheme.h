#pragma once

#include "theme/dynamic_color.h"
#include "theme/scheme_role.h"
#include "theme/tonal_palette.h"

#include <QtGlobal>

// A set of tonal palettes and a brightness, from which every role's colour follows by the rules
// of DynamicColor: each role takes its preferred tone unless that misses the contrast it needs
// against the role underneath.
class DynamicScheme {
public:
    struct Palettes {
        TonalPalette primary;
        TonalPalette secondary;
        TonalPalette tertiary;
        TonalPalette neutral;
        TonalPalette neutralVariant;
        TonalPalette error;
    };

    DynamicScheme(const Palettes& palettes, bool dark)
        : _palettes(palettes)
        , _dark(dark) {}

    [[nodiscard]] bool isDark() const { return _dark; }
    [[nodiscard]] double tone(SchemeRole role) const;
    [[nodiscard]] quint32 argb(SchemeRole role) const;

private:
    [[nodiscard]] const TonalPalette& _palette(SchemePalette palette) const;

    Palettes _palettes;
    bool _dark = false;
};
