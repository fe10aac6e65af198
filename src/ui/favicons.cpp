/*
 * Gives QML the favicon addresses and built-in icons for accounts. Names are reduced to a domain
 * with FaviconAddress. Addresses are built against the service address read from the preference
 * store on each call, so a changed setting takes effect on the next lookup. The predefined icons
 * come as a list of maps holding name, label and code point.
 */
#include "ui/favicons.h"

#include "domain/auth_code_icon.h"
#include "domain/favicon_address.h"
#include "domain/material_icons.h"
#include "services/preference_store.h"
#include "services/stored_preference.h"
#include "state/app_scope.h"
#include "ui/application.h"

#include <QVariantMap>

Favicons::Favicons(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _scope(scope) {}

int Favicons::keyCodePoint() const {
    return MaterialIcons::key.codePoint;
}

QString Favicons::extractDomain(const QString& name) const {
    return FaviconAddress::extractDomain(name);
}

QUrl Favicons::addressFor(const QString& name, double size) const {
    const QString domain = FaviconAddress::extractDomain(name);
    // A name with no domain gets an empty QUrl rather than an address built around nothing.
    if (domain.isEmpty())
        return {};
    return addressForDomain(domain, size);
}

QUrl Favicons::addressForDomain(const QString& domain, double size) const {
    return FaviconAddress::faviconUrl(serviceUrl(), domain, size);
}

QVariantList Favicons::predefinedIcons() const {
    QVariantList icons;
    // Each predefined icon becomes one map, in the order allAuthCodeIcons() returns them.
    for (const AuthCodeIcon icon : allAuthCodeIcons()) {
        icons.append(QVariantMap{{QStringLiteral("name"), authCodeIconName(icon)},
                                 {QStringLiteral("label"), authCodeIconLabel(icon)},
                                 {QStringLiteral("codePoint"), authCodeIconGlyph(icon).codePoint}});
    }
    return icons;
}

QString Favicons::serviceUrl() const {
    const std::optional<QString> stored =
        StoredPreference::readString(_scope.preferenceStoreProvider(), serviceUrlKey);
    // A missing or empty stored address falls back to the default service.
    return stored && !stored->isEmpty() ? *stored : defaultServiceUrl;
}

// QML's singleton factory, which hands back the instance the engine's Application holds.
Favicons* Favicons::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).favicons();
}
