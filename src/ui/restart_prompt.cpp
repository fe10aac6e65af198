#include "ui/restart_prompt.h"

#include "platform/single_instance.h"
#include "platform/system_process_control.h"
#include "services/log_categories.h"

#include <QCoreApplication>
#include <QTimer>

RestartPrompt::RestartPrompt(QObject* parent)
    : QObject(parent) {}

void RestartPrompt::installProcessControl(ProcessControl& control) {
    _installed = &control;
}

void RestartPrompt::installSingleInstance(SingleInstance* instance) {
    _instance = instance;
}

ProcessControl& RestartPrompt::_control() {
    static SystemProcessControl system;
    return _installed ? *_installed : system;
}

void RestartPrompt::restartApp() {
    if (_pending)
        return;
    _pending = true;
    QTimer::singleShot(exitDelayMs, this, [this] {
        _pending = false;
        exitApp();
    });
}

void RestartPrompt::exitApp() {
    qCDebug(lcApp).noquote() << "Exiting app for restart";
    if (_instance)
        _instance->release();
    // Everything imported was written in the turns since; the new instance reads it from the
    // store. If it cannot start, the user starts the program by hand, as after any exit.
    if (!_control().startDetached(QCoreApplication::applicationFilePath(),
                                  QCoreApplication::arguments().mid(1)))
        qCDebug(lcApp).noquote() << "Could not start the app again; it has to be started by hand";
    _control().exit(0);
}
