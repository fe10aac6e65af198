#pragma once

#include <QObject>
#include <QString>

// A gadget, not a namespace, so that QML can take the enum over as it is.
struct CardPaddingPreferences {
    Q_GADGET

public:
    // The density of the account cards, stored by name under "card_padding_preference".
    enum class CardPaddingPreference { Compact, Normal, Relaxed };
    Q_ENUM(CardPaddingPreference)
};

using CardPaddingPreference = CardPaddingPreferences::CardPaddingPreference;

[[nodiscard]] QString cardPaddingPreferenceName(CardPaddingPreference preference);
// The value with this name, or normal when no value has it.
[[nodiscard]] CardPaddingPreference cardPaddingPreferenceFromName(const QString& name);
