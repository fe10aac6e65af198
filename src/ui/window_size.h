#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppScope;
class QJSEngine;
class QQmlEngine;

// The window-size reset of the settings page.
class WindowSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WindowSize(AppScope& scope, QObject* parent = nullptr)
        : QObject(parent)
        , _scope(scope) {}
    [[nodiscard]] static WindowSize* create(QQmlEngine* engine, QJSEngine*);

    // Sets the default size; `resetFinished` follows, also when the platform refused the size.
    Q_INVOKABLE void reset();

signals:
    void resetFinished();

private:
    AppScope& _scope;
};
