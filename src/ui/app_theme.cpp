/*
 * Converts each role's ARGB value in the generated scheme to a QColor keyed by the role's name, so
 * QML gets colour values directly.
 */
#include "ui/app_theme.h"

#include "theme/color_scheme.h"

#include <QColor>

QVariantMap AppTheme::getTheme(quint32 accentColor, bool dark) {
    const ColorScheme scheme = ColorScheme::tonalSpot(accentColor, dark);
    QVariantMap roles;
    for (const SchemeRole role : allSchemeRoles())
        roles.insert(QString(schemeRoleName(role)), QColor::fromRgba(scheme.color(role)));
    return roles;
}
