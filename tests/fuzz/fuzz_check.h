#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

// A broken rule ends the run with the input that broke it; libFuzzer keeps that input. The rule is
// named, never the data: inputs may hold secrets.
[[noreturn]] inline void fuzzViolation(const char* rule) {
    std::fprintf(stderr, "Violated: %s\n", rule);
    std::abort();
}

#define FUZZ_REQUIRE(condition, rule)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzViolation(rule);                                                                   \
    } while (false)

namespace Fuzz {

// What the program logged for the current input: kept to be searched for secrets, not printed.
inline QStringList& logLines() {
    static QStringList lines;
    return lines;
}

// The stores post their writes to the event loop, so every target runs inside an application.
inline void startQt() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    (void)app;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        logLines().append(message);
    });
}

// A folder for the stores' files, in memory where the system offers it: every input writes them.
inline const QString& scratchFolder() {
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/tamsel-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/tamsel-fuzz-XXXXXX"));
    if (!folder.isValid())
        fuzzViolation("no scratch folder");
    static const QString path = folder.path();
    return path;
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzzViolation("cannot write the scratch folder");
}

// Everything in the folder but `keep`, which is left alone.
inline QStringList othersIn(const QString& folder, const QStringList& keep) {
    QStringList others;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!keep.contains(name))
            others.append(name);
    }
    return others;
}

inline void removeAllBut(const QString& folder, const QStringList& keep) {
    for (const QString& name : othersIn(folder, keep))
        QFile::remove(folder + QLatin1Char('/') + name);
}

// Runs posted work until `done` holds; false when it never did within ten seconds. Work on a
// worker thread posts its result only when it is finished, which on a busy machine takes a while.
inline bool runUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(std::chrono::seconds(10));
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!done())
            QThread::usleep(200);
    }
    return done();
}

// Short texts turn up in log lines by chance; a secret long enough to be one does not.
inline void requireNotLogged(const QString& secret) {
    if (secret.size() < 16)
        return;
    for (const QString& line : logLines())
        FUZZ_REQUIRE(!line.contains(secret), "a secret reached a log line");
}

} // namespace Fuzz
