#pragma once

#include "domain/theme_mode.h"

#include <QtGlobal>
#include <optional>

// Which theme is in use and the accent colour every colour of the interface derives from.
struct ThemeState {
    static constexpr quint32 defaultAccentColor = 0xFF2196F3;

    ThemeMode themeMode = ThemeMode::System;
    quint32 accentColor = defaultAccentColor;

    [[nodiscard]] ThemeState copyWith(std::optional<ThemeMode> mode,
                                      std::optional<quint32> accent = std::nullopt) const {
        return {mode.value_or(themeMode), accent.value_or(accentColor)};
    }
    [[nodiscard]] bool isDark(bool platformIsDark) const {
        return themeMode == ThemeMode::Dark || (themeMode == ThemeMode::System && platformIsDark);
    }

    friend bool operator==(const ThemeState&, const ThemeState&) = default;
};
