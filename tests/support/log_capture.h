#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <utility>

// Collects every log line written while it lives, so a test can assert the exact lines and that
// nothing else was logged. Only one may live at a time.
class LogCapture {
public:
    LogCapture()
        : _previous(qInstallMessageHandler(&LogCapture::_collect)) {
        _lines().clear();
    }
    ~LogCapture() { qInstallMessageHandler(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines logged since construction or the previous call.
    [[nodiscard]] QStringList take() { return std::exchange(_lines(), {}); }

private:
    static QStringList& _lines() {
        static QStringList lines;
        return lines;
    }
    static void _collect(QtMsgType, const QMessageLogContext&, const QString& message) {
        _lines().append(message);
    }

    QtMessageHandler _previous = nullptr;
};
