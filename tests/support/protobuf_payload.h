#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// Export payloads written by the protobuf library itself, through data/migration_payload.py (see
// there for the members of a description).

// Debian's interpreter first: that is where python3-protobuf installs the library, while a
// python3 earlier on the PATH may lack it. Empty when none has it.
inline QString protobufPython() {
    static const QString found = [] {
        QStringList candidates{
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")}),
            QStandardPaths::findExecutable(QStringLiteral("python3"))};
        for (const QString& candidate : candidates) {
            if (candidate.isEmpty())
                continue;
            QProcess probe;
            probe.start(candidate,
                        {QStringLiteral("-c"), QStringLiteral("import google.protobuf")});
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
                probe.exitCode() == 0) {
                return candidate;
            }
        }
        return QString();
    }();
    return found;
}

// The payload serialised by the protobuf library, as Base64; empty when that failed. Only the
// exit code is looked at: the script's output holds test secrets.
inline QByteArray serialisedPayload(const QJsonObject& description) {
    QProcess process;
    process.start(protobufPython(), {qEnvironmentVariable("TAMSEL_TEST_DATA") +
                                     QStringLiteral("/migration_payload.py")});
    process.write(QJsonDocument(description).toJson(QJsonDocument::Compact));
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput().trimmed();
}

// The fixtures come from the protobuf library; without it the tests that need them are skipped.
#define SKIP_WITHOUT_PROTOBUF()                                                                    \
    if (protobufPython().isEmpty())                                                                \
    QSKIP("no python3 with the protobuf module (Debian: python3-protobuf)")
