/*
 * Passes the preference store's last write failure to QML: failure() reads it from the store on
 * each call, and failureChanged follows the store's signal.
 */
#include "ui/save_status.h"

#include "services/preference_store.h"
#include "ui/application.h"

SaveStatus::SaveStatus(PreferenceStore& preferences, QObject* parent)
    : QObject(parent)
    , _preferences(preferences) {
    connect(&preferences, &PreferenceStore::writeFailureChanged, this, &SaveStatus::failureChanged);
}

const QString& SaveStatus::failure() const {
    return _preferences.writeFailure();
}

SaveStatus* SaveStatus::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).saveStatus();
}
