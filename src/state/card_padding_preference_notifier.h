#pragma once

#include "domain/card_padding_preference.h"
#include "services/preference_keys.h"

#include <QFuture>
#include <QObject>

class PreferenceStore;

// Holds the density of the account cards; normal until the stored choice has been read.
class CardPaddingPreferenceNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(CardPaddingPreferences::CardPaddingPreference state READ state NOTIFY stateChanged)
public:
    static constexpr auto preferenceKey = PreferenceKeys::cardPadding;

    explicit CardPaddingPreferenceNotifier(PreferenceStore& preferences, QObject* parent = nullptr);

    [[nodiscard]] CardPaddingPreference state() const { return _state; }
    // Stores the choice, then shows it.
    QFuture<void> setPreference(CardPaddingPreference preference);

signals:
    void stateChanged();

private:
    void _loadPreference();
    void _setState(CardPaddingPreference preference);

    PreferenceStore& _preferences;
    CardPaddingPreference _state = CardPaddingPreference::Normal;
};
