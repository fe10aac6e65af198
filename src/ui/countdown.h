#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppScope;
class QJSEngine;
class QQmlEngine;

// The time left in the current 30-second step, read from the clock the state runs on.
class Countdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Countdown(AppScope& scope, QObject* parent = nullptr)
        : QObject(parent)
        , _scope(scope) {}
    [[nodiscard]] static Countdown* create(QQmlEngine* engine, QJSEngine*);

    // 1 to 30; never 0.
    Q_INVOKABLE [[nodiscard]] int secondsRemaining() const;
    // How long until the clock reaches its next whole second, in milliseconds: 1 to 1000.
    Q_INVOKABLE [[nodiscard]] int millisecondsToNextSecond() const;

private:
    AppScope& _scope;
};
