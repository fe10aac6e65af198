/*
 * Exposes the theme, brightness and card padding notifiers to QML and caches the colour scheme
 * they produce. The scheme is rebuilt, and themeChanged emitted, when the theme state or the
 * platform brightness changes. It is also built once at construction, so the first read finds it
 * filled. Card padding only forwards its own signal.
 */
#include "ui/appearance.h"

#include "state/app_scope.h"
#include "state/card_padding_preference_notifier.h"
#include "state/platform_brightness.h"
#include "state/theme_notifier.h"
#include "theme/legible_color.h"
#include "ui/app_theme.h"
#include "ui/application.h"

Appearance::Appearance(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _theme(scope.themeProvider())
    , _platformIsDark(scope.platformBrightnessProvider())
    , _cardPadding(scope.cardPaddingPreferenceProvider()) {
    connect(&_platformIsDark, &PlatformBrightness::darkChanged, this, &Appearance::_rebuildScheme);
    connect(&_theme, &ThemeNotifier::stateChanged, this, &Appearance::_rebuildScheme);
    connect(&_cardPadding, &CardPaddingPreferenceNotifier::stateChanged, this,
            &Appearance::cardPaddingChanged);
    _rebuildScheme();
}

ThemeState Appearance::_themeState() const {
    return _theme.state();
}

ThemeMode Appearance::themeMode() const {
    return _themeState().themeMode;
}

QColor Appearance::accentColor() const {
    return QColor::fromRgba(_themeState().accentColor);
}

bool Appearance::dark() const {
    // The stored theme state decides, given the platform's current brightness.
    return _themeState().isDark(_platformIsDark.isDark());
}

CardPaddingPreference Appearance::cardPadding() const {
    return _cardPadding.state();
}

// QML hands any number in; only the three modes are stored.
void Appearance::setThemeMode(ThemeMode mode) {
    if (themeModeFromIndex(static_cast<int>(mode)))
        _theme.setThemeMode(mode);
}

void Appearance::setAccentColor(const QColor& color) {
    _theme.setAccentColor(color.rgba());
}

void Appearance::setCardPadding(CardPaddingPreference preference) {
    _cardPadding.setPreference(preference);
}

QColor Appearance::legibleOn(const QColor& color, const QColor& background, double ratio) {
    return QColor::fromRgba(LegibleColor::against(color.rgba(), background.rgba(), ratio));
}

void Appearance::_rebuildScheme() {
    // The whole map is rebuilt on every change, so a platform brightness change rebuilds it even
    // when the theme mode leaves dark as it was.
    _scheme = AppTheme::getTheme(_themeState().accentColor, dark());
    emit themeChanged();
}

Appearance* Appearance::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).appearance();
}
