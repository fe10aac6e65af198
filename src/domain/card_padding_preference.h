#pragma once

#include <QString>

// The density of the account cards, stored by name under "card_padding_preference".
enum class CardPaddingPreference { compact, normal, relaxed };

[[nodiscard]] QString cardPaddingPreferenceName(CardPaddingPreference preference);
// The value with this name, or normal when no value has it.
[[nodiscard]] CardPaddingPreference cardPaddingPreferenceFromName(const QString& name);
