/*
 * The ProcessControl that starts real detached processes and exits this application.
 */
#pragma once

#include "platform/process_control.h"

// The operating system's processes.
class SystemProcessControl : public ProcessControl {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
    void exit(int code) override;
};
