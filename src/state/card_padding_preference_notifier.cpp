/*
 * Reads the stored card padding name once, at construction. A new choice goes through the
 * preference store, and the shown state changes only after that write's future completes.
 */
#include "state/card_padding_preference_notifier.h"

#include "services/preference_store.h"
#include "services/stored_preference.h"

#include <QPointer>

CardPaddingPreferenceNotifier::CardPaddingPreferenceNotifier(PreferenceStore& preferences,
                                                             QObject* parent)
    : QObject(parent)
    , _preferences(preferences) {
    _loadPreference();
}

void CardPaddingPreferenceNotifier::_loadPreference() {
    const auto stored =
        StoredPreference::readString(_preferences, QString::fromLatin1(preferenceKey));
    // With no stored value, the state keeps its default of Normal and no signal is emitted.
    if (stored)
        _setState(cardPaddingPreferenceFromName(*stored));
}

QFuture<void> CardPaddingPreferenceNotifier::setPreference(CardPaddingPreference preference) {
    return _preferences
        .setString(QString::fromLatin1(preferenceKey), cardPaddingPreferenceName(preference))
        .then([self = QPointer(this), preference] {
            // The QPointer guard skips the update when the notifier was destroyed before the write
            // finished.
            if (self)
                self->_setState(preference);
        });
}

void CardPaddingPreferenceNotifier::_setState(CardPaddingPreference preference) {
    if (preference == _state)
        return;
    _state = preference;
    emit stateChanged();
}
