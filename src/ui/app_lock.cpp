/*
 * Forwards the lock screen and PIN settings to the biometric service and turns its asynchronous
 * results into JS callbacks or finish signals. Each continuation takes this object as its context,
 * so it runs on this object's thread and is dropped if the object is gone. A change that could
 * move the PIN or the lock emits both pinSetChanged and lockedChanged, since locked reads both.
 */
#include "ui/app_lock.h"

#include "domain/error_text.h"
#include "services/biometric_service.h"
#include "state/app_scope.h"
#include "state/biometric_notifier.h"
#include "ui/application.h"

#include <exception>

AppLock::AppLock(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _scope(scope)
    , _service(scope.biometricServiceProvider()) {}

bool AppLock::locked() const {
    // Without a PIN nothing counts as locked, whatever the service says.
    return _service.hasPinSet() && _service.isLocked();
}

bool AppLock::pinSet() const {
    return _service.hasPinSet();
}

void AppLock::checkPin(const QString& pin, const QJSValue& answer) {
    // answer is copied into the continuation, which calls it once with the result.
    _service.checkPin(pin).then(this, [answer](bool right) mutable { answer.call({right}); });
}

void AppLock::unlock(const QString& pin, const QJSValue& answer) {
    _service.checkPin(pin).then(this, [this, answer](bool right) mutable {
        if (right) {
            _service.unlock();
            emit lockedChanged();
        }
        answer.call({right});
    });
}

void AppLock::setPin(const QString& pin) {
    _service.setPin(pin)
        .then(this,
              [this](bool stored) {
                  if (stored) {
                      emit pinSetChanged();
                      emit lockedChanged();
                  }
                  // Answers even when the PIN was refused, then with an empty error.
                  emit setPinFinished(stored, {});
              })
        .onFailed(this, [this](const std::exception& error) {
            emit setPinFinished(false, errorText(error));
        });
}

void AppLock::removePin() {
    _service.removePin()
        .then(this,
              [this] {
                  emit pinSetChanged();
                  emit lockedChanged();
                  emit removePinFinished({});
              })
        .onFailed(this, [this](const std::exception& error) {
            // The record is gone from memory even when the file kept it.
            emit pinSetChanged();
            emit lockedChanged();
            emit removePinFinished(errorText(error));
        });
}

void AppLock::disableBiometrics() {
    (void)_scope.biometricEnabledProvider().setEnabled(false);
}

void AppLock::refresh() {
    emit pinSetChanged();
    emit lockedChanged();
}

AppLock* AppLock::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).appLock();
}
