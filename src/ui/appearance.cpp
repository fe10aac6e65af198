#include "ui/appearance.h"

#include "state/app_scope.h"
#include "state/card_padding_preference_notifier.h"
#include "state/platform_brightness.h"
#include "state/theme_notifier.h"
#include "ui/app_context.h"
#include "ui/app_theme.h"

namespace {
template <typename Holder, typename Read>
Holder* readOrNone(Read read) {
    try {
        return &read();
    } catch (const std::exception&) {
        return nullptr;
    }
}
} // namespace

Appearance::Appearance(QObject* parent)
    : QObject(parent) {
    AppScope& scope = AppContext::scope();
    _platformIsDark = &scope.platformBrightnessProvider();
    _theme = readOrNone<ThemeNotifier>([&]() -> auto& { return scope.themeProvider(); });
    _cardPadding = readOrNone<CardPaddingPreferenceNotifier>([&]() -> auto& {
        return scope.cardPaddingPreferenceProvider();
    });
    connect(_platformIsDark, &PlatformBrightness::darkChanged, this, &Appearance::_rebuildScheme);
    if (_theme)
        connect(_theme, &ThemeNotifier::stateChanged, this, &Appearance::_rebuildScheme);
    if (_cardPadding) {
        connect(_cardPadding, &CardPaddingPreferenceNotifier::stateChanged, this,
                &Appearance::cardPaddingChanged);
    }
    _rebuildScheme();
}

ThemeState Appearance::_themeState() const {
    return _theme ? _theme->state() : ThemeState{};
}

ThemeMode Appearance::themeMode() const {
    return _themeState().themeMode;
}

QColor Appearance::accentColor() const {
    return QColor::fromRgba(_themeState().accentColor);
}

bool Appearance::dark() const {
    return _themeState().isDark(_platformIsDark->isDark());
}

CardPaddingPreference Appearance::cardPadding() const {
    return _cardPadding ? _cardPadding->state() : CardPaddingPreference::Normal;
}

// QML hands any number in; only the three modes are stored.
void Appearance::setThemeMode(ThemeMode mode) {
    if (_theme && themeModeFromIndex(static_cast<int>(mode)))
        _theme->setThemeMode(mode);
}

void Appearance::setAccentColor(const QColor& color) {
    if (_theme)
        _theme->setAccentColor(color.rgba());
}

void Appearance::setCardPadding(CardPaddingPreference preference) {
    if (_cardPadding)
        _cardPadding->setPreference(preference);
}

void Appearance::_rebuildScheme() {
    _scheme = AppTheme::getTheme(_themeState().accentColor, dark());
    emit themeChanged();
}
