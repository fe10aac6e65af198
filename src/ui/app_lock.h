#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppScope;
class BiometricService;
class QJSEngine;
class QQmlEngine;

// The app lock for QML: whether the lock screen is due, whether a PIN is set, and the PIN checks
// and changes. After a failed start-up there is no service: nothing is locked and no PIN is set.
class AppLock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A PIN is set and the application is locked: the gate shows the lock screen.
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(bool pinSet READ pinSet NOTIFY pinSetChanged)

public:
    explicit AppLock(AppScope& scope, QObject* parent = nullptr);
    [[nodiscard]] static AppLock* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] bool locked() const;
    [[nodiscard]] bool pinSet() const;

    // Calls `answer(right)` once the PIN is checked; the hashing runs off the interface thread,
    // so the caller shows that it is busy meanwhile.
    Q_INVOKABLE void checkPin(const QString& pin, const QJSValue& answer);
    // Unlocks when the PIN is right, then calls `answer(unlocked)`; a wrong one leaves the lock
    // as it was.
    Q_INVOKABLE void unlock(const QString& pin, const QJSValue& answer);
    // Answers with setPinFinished: stored, or refused (too short), or the error's text.
    Q_INVOKABLE void setPin(const QString& pin);
    // Removes the PIN and switches biometric unlock off; answers with removePinFinished.
    Q_INVOKABLE void removePin();
    // Switches the biometric-unlock state off; not waited for.
    Q_INVOKABLE void disableBiometrics();

    // Something besides this object locked the service: the bindings read it again.
    void refresh();

signals:
    void lockedChanged();
    void pinSetChanged();
    // error is empty unless the store failed.
    void setPinFinished(bool stored, const QString& error);
    // error is empty unless the store failed.
    void removePinFinished(const QString& error);

private:
    AppScope& _scope;
    BiometricService& _service;
};
