/*
 * Switching on returns a future that is already finished and changes nothing. Switching off waits
 * for the service to store it, then updates the state only if this notifier still exists.
 */
#include "state/biometric_notifier.h"

#include "services/biometric_service.h"

#include <QPointer>

BiometricNotifier::BiometricNotifier(BiometricService& service, QObject* parent)
    : QObject(parent)
    , _service(service) {}

QFuture<void> BiometricNotifier::setEnabled(bool enabled) {
    if (enabled)
        return QtFuture::makeReadyFuture();
    return _service.setEnabled(false).then([self = QPointer(this)] {
        if (self)
            self->_setState(false);
    });
}

void BiometricNotifier::_setState(bool state) {
    if (state == _state)
        return;
    _state = state;
    emit stateChanged();
}
