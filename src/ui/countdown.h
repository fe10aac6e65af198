#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class AppScope;
class QJSEngine;
class QQmlEngine;

// The time left in the current step, read from the clock the state runs on: for the shared
// 30-second bar, and for the rings of accounts with a period of their own, which all follow one
// tick here instead of a timer each.
class Countdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The clock's time at the last tick, in milliseconds; it moves once a second, just after the
    // clock's whole second turns. Bindings pass it to secondsLeft() to follow the ticks.
    Q_PROPERTY(double now READ now NOTIFY ticked)

public:
    explicit Countdown(AppScope& scope, QObject* parent = nullptr);
    [[nodiscard]] static Countdown* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] double now() const { return static_cast<double>(_now); }

    // 1 to 30; never 0.
    Q_INVOKABLE [[nodiscard]] int secondsRemaining() const;
    // Whole seconds left of a period's current step at the instant: 1 to the period.
    Q_INVOKABLE [[nodiscard]] static int secondsLeft(int periodSeconds, double nowMs);
    // The same, read from the clock at this moment rather than at the last tick.
    Q_INVOKABLE [[nodiscard]] int secondsLeftNow(int periodSeconds) const;

    // Reads the clock now and tells the bindings; the timer does this once a second.
    void tick();

signals:
    void ticked();

private:
    AppScope& _scope;
    QTimer _timer;
    qint64 _now = 0;
};
