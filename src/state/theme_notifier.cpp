/*
 * Loads the theme mode and accent colour from the preference store when built, falling back to the
 * system mode and the default accent when a value is missing. The setters write to the store and
 * change the state only in the future's continuation, which emits stateChanged only when the new
 * state differs.
 */
#include "state/theme_notifier.h"

#include "services/preference_store.h"
#include "services/stored_preference.h"

#include <QPointer>

ThemeNotifier::ThemeNotifier(PreferenceStore& preferences, QObject* parent)
    : QObject(parent)
    , _preferences(preferences) {
    const auto mode = StoredPreference::readInt(preferences, QString::fromLatin1(themeModeKey));
    // An index that names no mode (written by a newer or damaged installation) means system.
    _state.themeMode =
        mode ? themeModeFromIndex(*mode).value_or(ThemeMode::System) : ThemeMode::System;
    const auto accent = StoredPreference::readInt(preferences, QString::fromLatin1(accentColorKey));
    _state.accentColor = accent ? static_cast<quint32>(*accent) : ThemeState::defaultAccentColor;
}

QFuture<void> ThemeNotifier::setThemeMode(ThemeMode mode) {
    return _preferences.setInt(QString::fromLatin1(themeModeKey), static_cast<qint64>(mode))
        .then([self = QPointer(this), mode] {
            if (self)
                self->_setState(self->_state.copyWith(mode));
        });
}

QFuture<void> ThemeNotifier::setAccentColor(quint32 argb) {
    return _preferences.setInt(QString::fromLatin1(accentColorKey), argb)
        .then([self = QPointer(this), argb] {
            if (self)
                self->_setState(self->_state.copyWith(std::nullopt, argb));
        });
}

void ThemeNotifier::_setState(const ThemeState& state) {
    if (state == _state)
        return;
    _state = state;
    emit stateChanged();
}
