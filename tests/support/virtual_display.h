#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// An X server of the test's own (Xvfb), started before the application object so that Qt can
// use it: a test that captures screens must never see the real one. Xvfb picks a free display
// number and writes it to a pipe; without Xvfb, error() says why there is no display.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const char* screen = "1280x800x24") {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            _error = QStringLiteral("no pipe for Xvfb");
            return;
        }
        const QByteArray writeEnd = QByteArray::number(pipeEnds[1]);
        _pid = fork();
        if (_pid == 0) {
            // Xvfb goes when the test does, however it ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(pipeEnds[0]);
            execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.constData(), "-screen", "0", screen,
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        if (_pid < 0) {
            close(pipeEnds[0]);
            _error = QStringLiteral("could not start Xvfb");
            return;
        }
        // The number arrives once the server accepts connections.
        QByteArray number;
        pollfd ready{pipeEnds[0], POLLIN, 0};
        char buffer[16];
        while (!number.endsWith('\n') && poll(&ready, 1, 10000) > 0) {
            const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
            if (count <= 0)
                break;
            number.append(buffer, count);
        }
        close(pipeEnds[0]);
        if (!number.endsWith('\n')) {
            stop();
            _error = QStringLiteral("Xvfb did not start (is it installed? Debian: xvfb)");
            return;
        }
        _name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    [[nodiscard]] bool started() const { return !_name.isEmpty(); }
    // ":N", for DISPLAY.
    [[nodiscard]] const QString& name() const { return _name; }
    [[nodiscard]] const QString& error() const { return _error; }

private:
    void stop() {
        if (_pid <= 0)
            return;
        kill(_pid, SIGTERM);
        int status = 0;
        while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _pid = -1;
    }

    pid_t _pid = -1;
    QString _name;
    QString _error;
};
