#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ProcessControl;
class SingleInstance;

// Ends the program after an import so that the next start reads the new accounts and categories
// afresh, and starts that next instance itself.
class RestartPrompt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Lets the screens close before the process goes.
    static constexpr int exitDelayMs = 500;

    explicit RestartPrompt(QObject* parent = nullptr);

    // What starts and ends processes; the system's unless another is installed. It must outlive
    // every restart asked for while it is installed.
    static void installProcessControl(ProcessControl& control);
    // The instance that answers later starts; it lets go before the next instance is started, so
    // that one does not hand itself over to this one and end. It must outlive every restart;
    // null removes it.
    static void installSingleInstance(SingleInstance* instance);

    // Starts a fresh instance with this one's arguments and ends this one with exit code 0, half
    // a second from now. Asking again while one is pending changes nothing.
    Q_INVOKABLE void restartApp();
    // Does it at once.
    Q_INVOKABLE void exitApp();

private:
    [[nodiscard]] static ProcessControl& _control();

    static inline ProcessControl* _installed = nullptr;
    static inline SingleInstance* _instance = nullptr;
    bool _pending = false;
};
