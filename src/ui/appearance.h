#pragma once

#include "domain/card_padding_preference.h"
#include "domain/theme_state.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppScope;
class CardPaddingPreferenceNotifier;
class PlatformBrightness;
class QJSEngine;
class QQmlEngine;
class ThemeNotifier;

// The appearance preferences for QML: theme mode, accent colour, card density, whether the
// dark theme is in use, and the colour roles generated from the accent colour.
class Appearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemeModes::ThemeMode themeMode READ themeMode NOTIFY themeChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY themeChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY themeChanged)
    // Role name (primary, onPrimary, surfaceContainerLow, ...) to colour, for the theme in use.
    Q_PROPERTY(QVariantMap scheme READ scheme NOTIFY themeChanged)
    Q_PROPERTY(CardPaddingPreferences::CardPaddingPreference cardPadding READ cardPadding NOTIFY
                   cardPaddingChanged)

public:
    explicit Appearance(AppScope& scope, QObject* parent = nullptr);
    [[nodiscard]] static Appearance* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] ThemeMode themeMode() const;
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] bool dark() const;
    [[nodiscard]] QVariantMap scheme() const { return _scheme; }
    [[nodiscard]] CardPaddingPreference cardPadding() const;

    Q_INVOKABLE void setThemeMode(ThemeModes::ThemeMode mode);
    Q_INVOKABLE void setAccentColor(const QColor& color);
    Q_INVOKABLE void setCardPadding(CardPaddingPreferences::CardPaddingPreference preference);
    // The colour, moved in tone where needed, so that it reaches the contrast ratio on the opaque
    // background: for text and icons in a colour the user chose.
    [[nodiscard]] Q_INVOKABLE static QColor legibleOn(const QColor& color, const QColor& background,
                                                      double ratio);

signals:
    void themeChanged();
    void cardPaddingChanged();

private:
    void _rebuildScheme();

    [[nodiscard]] ThemeState _themeState() const;

    ThemeNotifier& _theme;
    PlatformBrightness& _platformIsDark;
    CardPaddingPreferenceNotifier& _cardPadding;
    QVariantMap _scheme;
};
