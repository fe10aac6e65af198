#pragma once

#include "domain/icon_glyph.h"

#include <QList>
#include <QString>
#include <optional>

// The predefined account icons, in the order the icon picker shows them. Stored by name.
enum class AuthCodeIcon {
    key,
    lock,
    shield,
    security,
    fingerprint,
    password,
    person,
    email,
    work,
    phone,
    creditCard,
    shopping,
    game,
    cloud,
    web,
    social,
    custom,
};

[[nodiscard]] const QList<AuthCodeIcon>& allAuthCodeIcons();
// The value's name as written in code and in stored accounts, e.g. "creditCard".
[[nodiscard]] QString authCodeIconName(AuthCodeIcon icon);
// Exact, case-sensitive match of a name; none for anything else.
[[nodiscard]] std::optional<AuthCodeIcon> authCodeIconFromName(const QString& name);
// Display text made from the name: "creditCard" gives "Credit card".
[[nodiscard]] QString authCodeIconLabel(AuthCodeIcon icon);
[[nodiscard]] IconGlyph authCodeIconGlyph(AuthCodeIcon icon);
