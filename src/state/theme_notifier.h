#pragma once

#include "domain/theme_state.h"

#include <QFuture>
#include <QObject>

class PreferenceStore;

// Holds the theme mode and accent colour. A change is stored first and shown once the store has
// taken it, so a failed write leaves the old theme in place.
class ThemeNotifier : public QObject {
    Q_OBJECT
public:
    static constexpr auto themeModeKey = "theme_mode";
    static constexpr auto accentColorKey = "accent_color";

    explicit ThemeNotifier(PreferenceStore& preferences, QObject* parent = nullptr);

    [[nodiscard]] const ThemeState& state() const { return _state; }
    QFuture<void> setThemeMode(ThemeMode mode);
    QFuture<void> setAccentColor(quint32 argb);

signals:
    void stateChanged();

private:
    void _setState(const ThemeState& state);

    PreferenceStore& _preferences;
    ThemeState _state;
};
