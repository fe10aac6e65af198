/*
 * Converts card density values to and from their stored names through one array indexed by the
 * enum value. Because of that indexing, the array must follow the enum's order.
 */
#include "domain/card_padding_preference.h"

#include <array>

namespace {
constexpr std::array names{"compact", "normal", "relaxed"};
} // namespace

QString cardPaddingPreferenceName(CardPaddingPreference preference) {
    return QString::fromLatin1(names.at(static_cast<size_t>(preference)));
}

CardPaddingPreference cardPaddingPreferenceFromName(const QString& name) {
    for (size_t index = 0; index < names.size(); ++index) {
        if (name == QLatin1String(names.at(index)))
            return static_cast<CardPaddingPreference>(index);
    }
    // An unknown or empty name falls back to Normal instead of failing.
    return CardPaddingPreference::Normal;
}
