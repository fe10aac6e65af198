#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// Other apps' export files written by data/foreign_exports.py (see there for what each holds),
// once per test run into a throw-away folder.
namespace ForeignFixtures {

inline const QString password = QStringLiteral("pässwört");

// Debian's interpreter first: python3-cryptography installs there. Empty when none has it.
inline QString python() {
    static const QString found = [] {
        for (const QString& candidate :
             {QStandardPaths::findExecutable(QStringLiteral("python3"),
                                             {QStringLiteral("/usr/bin")}),
              QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
            if (candidate.isEmpty())
                continue;
            QProcess probe;
            probe.start(candidate, {QStringLiteral("-c"),
                                    QStringLiteral("import cryptography.hazmat.primitives")});
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
                probe.exitCode() == 0) {
                return candidate;
            }
        }
        return QString();
    }();
    return found;
}

// The folder with the files; empty when they could not be written. Only the exit code is looked
// at: the script's output could hold test secrets.
inline QString folder() {
    static QTemporaryDir dir;
    static const bool written = [] {
        if (python().isEmpty() || !dir.isValid())
            return false;
        QProcess process;
        process.start(python(), {qEnvironmentVariable("TAMSEL_TEST_DATA") +
                                     QStringLiteral("/foreign_exports.py"),
                                 dir.path(), password});
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }();
    return written ? dir.path() : QString();
}

inline QByteArray bytes(const QString& name) {
    QFile file(folder() + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ForeignFixtures

#define SKIP_WITHOUT_FOREIGN_FIXTURES()                                                            \
    if (ForeignFixtures::folder().isEmpty())                                                       \
    QSKIP("no python3 with the cryptography package (Debian: python3-cryptography)")
