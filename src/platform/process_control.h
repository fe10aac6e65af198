#pragma once

#include <QString>
#include <QStringList>

// Starting and ending processes, so what restarts the program can be tested without doing it.
class ProcessControl {
public:
    ProcessControl() = default;
    virtual ~ProcessControl() = default;
    ProcessControl(const ProcessControl&) = delete;
    ProcessControl& operator=(const ProcessControl&) = delete;

    // Starts the program on its own, not tied to this process; false when it could not start.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
    // Leaves the event loop with the exit code; the process then ends as it does on quitting.
    virtual void exit(int code) = 0;
};
