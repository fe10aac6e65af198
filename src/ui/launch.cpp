/*
 * Exposes the first-launch flag to QML and clears it once the introduction ends. Application
 * builds the single instance, and create() hands that instance to QML.
 */
#include "ui/launch.h"

#include "domain/app_error.h"
#include "services/log_categories.h"
#include "services/preference_store.h"
#include "state/app_scope.h"
#include "state/first_launch_state.h"
#include "ui/application.h"

#include <QPointer>

Launch::Launch(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _scope(scope)
    , _firstLaunch(scope.isFirstLaunchProvider()) {
    connect(&_firstLaunch, &FirstLaunchState::firstLaunchChanged, this,
            &Launch::firstLaunchChanged);
}

bool Launch::firstLaunch() const {
    return _firstLaunch.isFirstLaunch();
}

void Launch::completeOnboarding() {
    PreferenceStore& preferences = _scope.preferenceStoreProvider();
    // A failed write only means the introduction shows again at the next start; the user is
    // never kept in it.
    const QPointer<FirstLaunchState> firstLaunch = &_firstLaunch;
    const auto leave = [firstLaunch] {
        if (firstLaunch)
            firstLaunch->setFirstLaunch(false);
    };
    // The flag is saved first, and the introduction is left whether the save succeeds or fails.
    preferences.setBool(QString::fromLatin1(firstLaunchKey), false)
        .then(leave)
        .onFailed([leave](const AppError& error) {
            qCDebug(lcApp).noquote() << "Failed to save the first-launch flag: " + error.text();
            leave();
        });
}

Launch* Launch::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).launch();
}
