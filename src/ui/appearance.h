#pragma once

#include "domain/theme_state.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CardPaddingPreferenceNotifier;
class FlagState;
class ThemeNotifier;

// The appearance preferences for QML: theme mode, accent colour, card density, whether the
// dark theme is in use, and the colour roles generated from the accent colour.
class Appearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // 0 system, 1 light, 2 dark.
    Q_PROPERTY(int themeMode READ themeMode NOTIFY themeChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY themeChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY themeChanged)
    // Role name (primary, onPrimary, surfaceContainerLow, ...) to colour, for the theme in use.
    Q_PROPERTY(QVariantMap scheme READ scheme NOTIFY themeChanged)
    // "compact", "normal" or "relaxed".
    Q_PROPERTY(QString cardPadding READ cardPadding NOTIFY cardPaddingChanged)

public:
    explicit Appearance(QObject* parent = nullptr);

    [[nodiscard]] int themeMode() const;
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] bool dark() const;
    [[nodiscard]] QVariantMap scheme() const { return _scheme; }
    [[nodiscard]] QString cardPadding() const;

    Q_INVOKABLE void setThemeMode(int mode);
    Q_INVOKABLE void setAccentColor(const QColor& color);
    Q_INVOKABLE void setCardPadding(const QString& name);

signals:
    void themeChanged();
    void cardPaddingChanged();

private:
    void _rebuildScheme();

    [[nodiscard]] ThemeState _themeState() const;

    // None of these exist after a failed start-up; the defaults stand in.
    ThemeNotifier* _theme = nullptr;
    FlagState* _platformIsDark = nullptr;
    CardPaddingPreferenceNotifier* _cardPadding = nullptr;
    QVariantMap _scheme;
};
