/*
 * Passes each request straight to QProcess::startDetached and QCoreApplication::exit.
 */
#include "platform/system_process_control.h"

#include <QCoreApplication>
#include <QProcess>

bool SystemProcessControl::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

void SystemProcessControl::exit(int code) {
    QCoreApplication::exit(code);
}
