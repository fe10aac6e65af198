#pragma once

#include "domain/card_padding_preference.h"

#include <QFuture>
#include <QObject>

class PreferenceStore;

// Holds the density of the account cards; normal until the stored choice has been read.
class CardPaddingPreferenceNotifier : public QObject {
    Q_OBJECT
public:
    static constexpr auto preferenceKey = "card_padding_preference";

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
