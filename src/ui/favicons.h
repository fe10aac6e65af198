#pragma once

#include "services/preference_keys.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppScope;
class QJSEngine;
class QQmlEngine;

// Domain guessing, favicon addresses and the predefined icons, for the icon pieces in QML.
class Favicons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The icon drawn when an account has no icon of its own, or its image cannot be loaded.
    Q_PROPERTY(int keyCodePoint READ keyCodePoint CONSTANT)

public:
    // Preference that points the program at another favicon service (a mirror, or a test server).
    static inline const QString serviceUrlKey =
        QString::fromLatin1(PreferenceKeys::faviconServiceUrl);
    static inline const QString defaultServiceUrl = QStringLiteral("https://www.google.com");

    explicit Favicons(AppScope& scope, QObject* parent = nullptr);
    [[nodiscard]] static Favicons* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] int keyCodePoint() const;

    [[nodiscard]] Q_INVOKABLE QString extractDomain(const QString& name) const;
    // The favicon of the domain guessed from `name`; empty when nothing can be guessed.
    [[nodiscard]] Q_INVOKABLE QUrl addressFor(const QString& name, double size) const;
    [[nodiscard]] Q_INVOKABLE QUrl addressForDomain(const QString& domain, double size) const;
    // Every predefined icon in the order the picker shows them: {name, label, codePoint}.
    [[nodiscard]] Q_INVOKABLE QVariantList predefinedIcons() const;

    // The service's base address from the preference store, or the default when it holds no
    // usable value.
    [[nodiscard]] QString serviceUrl() const;

    AppScope& _scope;
};
