#pragma once

#include <QVariantMap>
#include <QtGlobal>

// The application's theme for one accent colour and brightness: every colour role of the
// Material tonal-spot scheme generated from the accent, by role name.
class AppTheme {
public:
    [[nodiscard]] static QVariantMap getTheme(quint32 accentColor, bool dark);
};
