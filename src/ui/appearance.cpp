#include "ui/appearance.h"

#include "state/app_scope.h"
#include "state/card_padding_preference_notifier.h"
#include "state/flag_state.h"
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
    connect(_platformIsDark, &FlagState::changed, this, &Appearance::_rebuildScheme);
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

int Appearance::themeMode() const {
    return static_cast<int>(_themeState().themeMode);
}

QColor Appearance::accentColor() const {
    return QColor::fromRgba(_themeState().accentColor);
}

bool Appearance::dark() const {
    return _themeState().isDark(_platformIsDark->value());
}

QString Appearance::cardPadding() const {
    return cardPaddingPreferenceName(_cardPadding ? _cardPadding->state()
                                                  : CardPaddingPreference::normal);
}

void Appearance::setThemeMode(int mode) {
    const auto themeMode = themeModeFromIndex(mode);
    if (_theme && themeMode)
        _theme->setThemeMode(*themeMode);
}

void Appearance::setAccentColor(const QColor& color) {
    if (_theme)
        _theme->setAccentColor(color.rgba());
}

void Appearance::setCardPadding(const QString& name) {
    if (_cardPadding)
        _cardPadding->setPreference(cardPaddingPreferenceFromName(name));
}

void Appearance::_rebuildScheme() {
    _scheme = AppTheme::getTheme(_themeState().accentColor, dark());
    emit themeChanged();
}
