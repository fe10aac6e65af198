#pragma once

#include "services/preference_keys.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppScope;
class FirstLaunchState;
class QJSEngine;
class QQmlEngine;

// What the root shows: the introduction on the first launch, or the locked main screen.
class Launch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool firstLaunch READ firstLaunch NOTIFY firstLaunchChanged)

public:
    // Absent or true until the introduction has been completed once.
    static constexpr auto firstLaunchKey = PreferenceKeys::isFirstLaunch;

    explicit Launch(AppScope& scope, QObject* parent = nullptr);
    [[nodiscard]] static Launch* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] bool firstLaunch() const;

    // Remembers that the introduction was completed, then leaves it.
    Q_INVOKABLE void completeOnboarding();

signals:
    void firstLaunchChanged();

private:
    AppScope& _scope;
    FirstLaunchState& _firstLaunch;
};
