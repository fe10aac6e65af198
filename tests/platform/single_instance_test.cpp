/*
 * Tests the single-instance guard, which lets one process own a local socket path and passes a
 * later start's arguments to it through that socket. Each row first puts the path in one state,
 * then a second guard tries to become the instance. It takes over an empty path, a stale one or
 * one the first guard released; otherwise it sends its arguments, which the first guard reports
 * through activated. The socket's permission bits and the default path under XDG_RUNTIME_DIR are
 * also checked.
 */
#include "platform/single_instance.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <future>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A socket file that nobody listens on, as an instance killed with SIGKILL leaves it.
bool leaveStaleSocket(const QString& path) {
    // Binding a Unix socket creates its file. Closing it without unlinking leaves the file with no
    // listener, so a connect to it is refused.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0)
        return false;
    // Zeroed first, so the copied path ends in a zero byte when it is shorter than sun_path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    const bool bound =
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(descriptor);
    return bound;
}
} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstStartBecomesTheInstance_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("becomes");

        QTest::newRow("nothing there") << "none" << true;
        QTest::newRow("socket left behind by a crash") << "stale" << true;
        QTest::newRow("an instance running") << "running" << false;
        // Before a restart the running instance lets go, so the new one stays.
        QTest::newRow("the running instance let go") << "released" << true;
    }

    // The first guard exists in every row, but it becomes the instance only in the running and
    // released rows.
    void theFirstStartBecomesTheInstance() {
        QFETCH(QString, before);
        QFETCH(bool, becomes);
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("instance"));
        SingleInstance first(name);
        if (before == QLatin1String("stale"))
            QVERIFY(leaveStaleSocket(name));
        if (before == QLatin1String("running") || before == QLatin1String("released"))
            QVERIFY(first.becomeInstance({}));
        if (before == QLatin1String("released"))
            first.release();
        QSignalSpy activated(&first, &SingleInstance::activated);
        const QStringList arguments{QStringLiteral("--search")};

        // A later start is another process; here another thread, so this one can answer it.
        // One that becomes the instance asks nobody, and its server must live in this thread.
        SingleInstance second(name);
        bool became = false;
        if (becomes) {
            became = second.becomeInstance(arguments);
        } else {
            // becomeInstance waits for the hand-over, so it runs on another thread. QTRY_VERIFY
            // keeps this thread's event loop turning meanwhile, so the first guard's server can
            // accept and read.
            std::future<bool> handedOver =
                std::async(std::launch::async, [&] { return second.becomeInstance(arguments); });
            QTRY_VERIFY(handedOver.wait_for(std::chrono::milliseconds(0)) ==
                        std::future_status::ready);
            became = handedOver.get();
        }

        QCOMPARE(became, becomes);
        // Only a guard that became the instance is left listening.
        QCOMPARE(second.isListening(), becomes);
        if (becomes) {
            QVERIFY(activated.isEmpty());
        } else {
            QTRY_COMPARE(activated.size(), 1);
            QCOMPARE(activated.first().first().toStringList(), arguments);
        }
    }

    // Only the user who started it may talk to the instance.
    void theSocketIsTheUsersAlone() {
        QTemporaryDir folder;
        SingleInstance instance(folder.filePath(QStringLiteral("instance")));
        QVERIFY(instance.becomeInstance({}));
        const QFileInfo socket(instance.serverName());
        QVERIFY(socket.exists());
        // No group or other read or write bit may be set; the owner's bits are not checked.
        QCOMPARE(socket.permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    void theDefaultSocketIsInTheRuntimeFolder() {
        QTemporaryDir runtime;
        // Made owner-only, as the XDG base directory rules require of the runtime folder.
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // qputenv changes the environment of the whole test process, and defaultServerName reads
        // it from there.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QCOMPARE(SingleInstance::defaultServerName(),
                 runtime.filePath(QStringLiteral("tamsel-instance")));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
