#pragma once

#include <QObject>
#include <optional>

// A gadget, not a namespace, so that QML can take the enum over as it is.
struct ThemeModes {
    Q_GADGET

public:
    // Stored by index under "theme_mode": 0 system, 1 light, 2 dark.
    enum class ThemeMode { System, Light, Dark };
    Q_ENUM(ThemeMode)
};

using ThemeMode = ThemeModes::ThemeMode;

// The mode stored at this index; nothing for an index that names no mode.
[[nodiscard]] inline std::optional<ThemeMode> themeModeFromIndex(long long index) {
    if (index < 0 || index > static_cast<long long>(ThemeMode::Dark))
        return std::nullopt;
    return static_cast<ThemeMode>(index);
}
