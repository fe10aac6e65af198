#pragma once

#include <optional>

// Stored by index under "theme_mode": 0 system, 1 light, 2 dark.
enum class ThemeMode { system, light, dark };

// The mode stored at this index; nothing for an index that names no mode.
[[nodiscard]] inline std::optional<ThemeMode> themeModeFromIndex(long long index) {
    if (index < 0 || index > static_cast<long long>(ThemeMode::dark))
        return std::nullopt;
    return static_cast<ThemeMode>(index);
}
