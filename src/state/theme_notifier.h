#pragma once

#include "domain/theme_state.h"
#include "services/preference_keys.h"

#include <QFuture>
#include <QObject>

class PreferenceStore;

// Holds the theme mode and accent colour. A change is stored first and shown once the store has
// taken it, so a failed write leaves the old theme in place.
class ThemeNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(ThemeModes::ThemeMode themeMode READ themeMode NOTIFY stateChanged)
    Q_PROPERTY(quint32 accentColor READ accentColor NOTIFY stateChanged)
public:
    static constexpr auto themeModeKey = PreferenceKeys::themeMode;
    static constexpr auto accentColorKey = PreferenceKeys::accentColor;

    explicit ThemeNotifier(PreferenceStore& preferences, QObject* parent = nullptr);

    [[nodiscard]] const ThemeState& state() const { return _state; }
    [[nodiscard]] ThemeMode themeMode() const { return _state.themeMode; }
    [[nodiscard]] quint32 accentColor() const { return _state.accentColor; }
    QFuture<void> setThemeMode(ThemeMode mode);
    QFuture<void> setAccentColor(quint32 argb);

signals:
    void stateChanged();

private:
    void _setState(const ThemeState& state);

    PreferenceStore& _preferences;
    ThemeState _state;
};
