/*
 * Holds one boolean, starting from the constructor's value. set() emits changed() only when the
 * new value differs, so repeated equal writes stay silent.
 */
#pragma once

#include <QObject>

// A writable yes/no state that notifies when it changes.
class FlagState : public QObject {
    Q_OBJECT
public:
    explicit FlagState(bool value = false, QObject* parent = nullptr)
        : QObject(parent)
        , _value(value) {}

    [[nodiscard]] bool value() const { return _value; }
    void set(bool value) {
        if (value == _value)
            return;
        _value = value;
        emit changed();
    }

signals:
    void changed();

private:
    bool _value;
};
