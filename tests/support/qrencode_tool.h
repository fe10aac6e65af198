#pragma once

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// QR codes drawn by the qrencode command-line tool, an encoder this program's reader did not
// write. The text goes through standard input, so no secret shows on a command line.

inline QString qrencodeTool() {
    static const QString found = QStandardPaths::findExecutable(QStringLiteral("qrencode"));
    return found;
}

#define SKIP_WITHOUT_QRENCODE()                                                                    \
    if (qrencodeTool().isEmpty())                                                                  \
    QSKIP("the qrencode tool is not installed (Debian: qrencode)")

// The PNG file's bytes for the text, at error correction level M with a quiet zone of four
// modules of moduleSize pixels; empty when the tool failed. Only the exit code is looked at: the
// tool's messages could quote the text.
inline QByteArray qrencodePng(const QString& text, int moduleSize) {
    QProcess process;
    process.start(qrencodeTool(), {QStringLiteral("--level=M"), QStringLiteral("--margin=4"),
                                   QStringLiteral("--size=%1").arg(moduleSize),
                                   QStringLiteral("--type=PNG"), QStringLiteral("--output=-")});
    process.write(text.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput();
}

inline QImage qrencodeImage(const QString& text, int moduleSize) {
    return QImage::fromData(qrencodePng(text, moduleSize), "PNG");
}
