#pragma once

#include <QFuture>
#include <QObject>

class BiometricService;

// Whether biometric unlock is on. The desktop has no biometric prompt, so the state starts off
// and can only be switched off again; a request to switch it on is refused.
class BiometricNotifier : public QObject {
    Q_OBJECT
public:
    explicit BiometricNotifier(BiometricService& service, QObject* parent = nullptr);

    [[nodiscard]] bool state() const { return _state; }
    // Switching on does nothing; switching off is stored first and shown once stored.
    QFuture<void> setEnabled(bool enabled);

signals:
    void stateChanged();

private:
    void _setState(bool state);

    BiometricService& _service;
    bool _state = false;
};
