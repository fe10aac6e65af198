#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The window-size reset of the settings page.
class WindowSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Sets the default size; `resetFinished` follows, also when the platform refused the size.
    Q_INVOKABLE void reset();

signals:
    void resetFinished();
};
