/*
 * Checks how RestartPrompt restarts the program through an installed ProcessControl, which here
 * only records each start and exit it is asked for, in order. The first test runs once with a
 * start that works and once with one that fails. It shows that the requests come after a delay,
 * that two requests restart once, and what is logged. The second shows that a held SingleInstance
 * stops listening before the next process is asked to start.
 */
#include "log_capture.h"
#include "platform/process_control.h"
#include "platform/single_instance.h"
#include "ui/restart_prompt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Notes what it is asked instead of starting or ending anything.
class RecordingProcessControl : public ProcessControl {
public:
    // What startDetached reports; false sends the restart down its could-not-start path.
    bool startWorks = true;
    QStringList calls;
    // Whether the instance still answered later starts when the next one was started.
    const SingleInstance* instance = nullptr;
    // Read at the moment of the start request; stays false when no instance is set.
    bool instanceListeningAtStart = false;

    bool startDetached(const QString& program, const QStringList& arguments) override {
        calls.append(QStringLiteral("start ") + program + u' ' + arguments.join(u' '));
        instanceListeningAtStart = instance && instance->isListening();
        return startWorks;
    }
    void exit(int code) override { calls.append(QStringLiteral("exit %1").arg(code)); }
};
} // namespace

class RestartPromptTest : public QObject {
    Q_OBJECT

private slots:
    void restartStartsAFreshInstanceThenEnds_data();
    void restartStartsAFreshInstanceThenEnds();
    void theRunningInstanceLetsGoBeforeTheNextStarts();
};

void RestartPromptTest::restartStartsAFreshInstanceThenEnds_data() {
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<QStringList>("expectedLog");

    QTest::newRow("new instance started") << true << QStringList{"Exiting app for restart"};
    // The process still ends: the user starts the program again, as after any exit.
    QTest::newRow("new instance could not start")
        << false
        << QStringList{"Exiting app for restart",
                       "Could not start the app again; it has to be started by hand"};
}

void RestartPromptTest::restartStartsAFreshInstanceThenEnds() {
    QFETCH(bool, startWorks);
    QFETCH(QStringList, expectedLog);
    RecordingProcessControl processes;
    processes.startWorks = startWorks;
    RestartPrompt::installProcessControl(processes);
    RestartPrompt prompt;
    LogCapture logs;

    QElapsedTimer elapsed;
    elapsed.start();
    // Nothing is asked at once: the start and exit come only after exitDelayMs, hence the empty
    // list right after and the timed wait for both.
    prompt.restartApp();
    // Asked twice while waiting, it still restarts once.
    prompt.restartApp();
    QVERIFY(processes.calls.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(processes.calls.size(), 2, 2000);
    QVERIFY2(elapsed.elapsed() >= RestartPrompt::exitDelayMs - 10,
             qPrintable(QString::number(elapsed.elapsed())));
    const QString arguments = QCoreApplication::arguments().mid(1).join(u' ');
    // The fresh process gets this program's own path and its arguments without the program name;
    // exit code 0 follows even when the start failed.
    QCOMPARE(processes.calls,
             (QStringList{QStringLiteral("start ") + QCoreApplication::applicationFilePath() +
                              u' ' + arguments,
                          QStringLiteral("exit 0")}));
    QCOMPARE(logs.take(), expectedLog);
    // Waiting past another full delay shows that the second restartApp queued nothing further.
    QTest::qWait(RestartPrompt::exitDelayMs + 100);
    QCOMPARE(processes.calls.size(), 2);
}

// Otherwise the fresh instance would hand itself over to this one, which is about to end.
void RestartPromptTest::theRunningInstanceLetsGoBeforeTheNextStarts() {
    QTemporaryDir folder;
    SingleInstance instance(folder.filePath(QStringLiteral("instance")));
    QVERIFY(instance.becomeInstance({}));
    RestartPrompt::installSingleInstance(&instance);
    RecordingProcessControl processes;
    processes.instance = &instance;
    RestartPrompt::installProcessControl(processes);
    RestartPrompt prompt;
    LogCapture logs;

    // Both calls are checked right after, so here the start and exit are recorded before exitApp
    // returns.
    prompt.exitApp();

    // Cleared before the local instance is destroyed at the end of the test.
    RestartPrompt::installSingleInstance(nullptr);
    QCOMPARE(processes.calls.size(), 2);
    QVERIFY(!processes.instanceListeningAtStart);
    // A second instance can take the same server name, so the first one has let it go.
    SingleInstance next(instance.serverName());
    QVERIFY(next.becomeInstance({}));
}

QTEST_GUILESS_MAIN(RestartPromptTest)
#include "restart_prompt_test.moc"
