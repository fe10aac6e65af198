/*
 * Maps each predefined account icon to its stored name and its glyph through one static table, and
 * derives the display label from the name. Lookups by icon index the table directly, so the
 * table's row order must match the enum's declaration order. Lookups by name scan the table from
 * the start. allAuthCodeIcons builds its list from the same table, so the picker order is the
 * table order.
 */
#include "domain/auth_code_icon.h"

#include "domain/material_icons.h"

#include <array>

namespace {
// One table row: the enum value, its stored name and a pointer to its glyph constant.
struct IconEntry {
    AuthCodeIcon icon;
    const char* name;
    const IconGlyph* glyph;
};

// Listed in declaration order, so an icon's underlying value indexes its entry.
const std::array<IconEntry, 17>& entries() {
    // Built once on the first call and returned by reference afterwards; rows point at the glyph
    // constants rather than holding them.
    static const std::array<IconEntry, 17> table{{
        {AuthCodeIcon::key, "key", &MaterialIcons::key},
        {AuthCodeIcon::lock, "lock", &MaterialIcons::lock},
        {AuthCodeIcon::shield, "shield", &MaterialIcons::shield},
        {AuthCodeIcon::security, "security", &MaterialIcons::security},
        {AuthCodeIcon::fingerprint, "fingerprint", &MaterialIcons::fingerprint},
        {AuthCodeIcon::password, "password", &MaterialIcons::password},
        {AuthCodeIcon::person, "person", &MaterialIcons::person},
        {AuthCodeIcon::email, "email", &MaterialIcons::email},
        {AuthCodeIcon::work, "work", &MaterialIcons::work},
        {AuthCodeIcon::phone, "phone", &MaterialIcons::phone},
        {AuthCodeIcon::creditCard, "creditCard", &MaterialIcons::creditCard},
        {AuthCodeIcon::shopping, "shopping", &MaterialIcons::shoppingCart},
        {AuthCodeIcon::game, "game", &MaterialIcons::sportsEsports},
        {AuthCodeIcon::cloud, "cloud", &MaterialIcons::cloud},
        {AuthCodeIcon::web, "web", &MaterialIcons::language},
        {AuthCodeIcon::social, "social", &MaterialIcons::group},
        {AuthCodeIcon::custom, "custom", &MaterialIcons::tune},
    }};
    return table;
}

const IconEntry& entryOf(AuthCodeIcon icon) {
    // at() throws std::out_of_range for a value outside 0..16 instead of reading past the table.
    return entries().at(static_cast<size_t>(icon));
}
} // namespace

const QList<AuthCodeIcon>& allAuthCodeIcons() {
    // Filled on the first call only; every caller gets a reference to this one list.
    static const QList<AuthCodeIcon> icons = [] {
        QList<AuthCodeIcon> list;
        for (const IconEntry& entry : entries())
            list.append(entry.icon);
        return list;
    }();
    return icons;
}

QString authCodeIconName(AuthCodeIcon icon) {
    return QString::fromLatin1(entryOf(icon).name);
}

// At most 17 comparisons. The match is case-sensitive, so "CreditCard" gives none.
std::optional<AuthCodeIcon> authCodeIconFromName(const QString& name) {
    for (const IconEntry& entry : entries()) {
        if (name == QLatin1String(entry.name))
            return entry.icon;
    }
    return std::nullopt;
}

QString authCodeIconLabel(AuthCodeIcon icon) {
    QString label;
    // Each upper-case ASCII letter becomes a space plus its lower-case form, so "creditCard"
    // becomes "credit card". The first letter is then raised, giving "Credit card".
    for (const QChar c : authCodeIconName(icon)) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            label += QLatin1Char(' ');
            label += c.toLower();
        } else {
            label += c;
        }
    }
    if (!label.isEmpty())
        label[0] = label[0].toUpper();
    return label;
}

IconGlyph authCodeIconGlyph(AuthCodeIcon icon) {
    return *entryOf(icon).glyph;
}
