#pragma once

#include "platform/lifecycle_reporter.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AppScope;
class LifecycleLock;

// Locks the application as its window comes and goes (see LifecycleLock). It locks as soon as it
// is created when a PIN is set, before anything declared after it is built, so a protected
// application never builds its accounts before the lock screen.
class LifecycleGuard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit LifecycleGuard(QObject* parent = nullptr);
    // Stops the periodic window-size save, which ends with the lock chain.
    ~LifecycleGuard() override;

    [[nodiscard]] QQuickWindow* window() const { return _window; }
    void setWindow(QQuickWindow* window);

    void classBegin() override;
    void componentComplete() override {}

signals:
    void windowChanged();

private:
    void _onLockEngaged();

    QPointer<QQuickWindow> _window;
    LifecycleReporter _reporter;
    // Set once the engine has made the guard.
    AppScope* _scope = nullptr;
    std::unique_ptr<LifecycleLock> _lock;
};
