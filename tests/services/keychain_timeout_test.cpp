/*
 * Checks that QtKeychainSecretStore gives up on a Secret Service that never answers, and that
 * KeychainDataProtector then keeps its key in a file. initTestCase starts a private dbus-daemon
 * and points DBUS_SESSION_BUS_ADDRESS at it. The daemon's service folder activates
 * org.freedesktop.secrets as a sleep process that never claims the name, so calls wait until the
 * store's own limit ends them. cleanupTestCase stops the daemon after all tests have run.
 */
#include "services/keychain_data_protector.h"
#include "services/qt_keychain_secret_store.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Given to every store here; both the expected reason "no answer within 200 ms" and the lower
// bound on elapsed time depend on it.
constexpr int timeoutMs = 200;

// Plain string literals: moc does not read raw ones.
const char* const busConfig = "<!DOCTYPE busconfig PUBLIC"
                              " \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n"
                              "  <type>session</type>\n"
                              "  <listen>unix:tmpdir=%1</listen>\n"
                              "  <servicedir>%1/services</servicedir>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow send_destination=\"*\"/>\n"
                              "    <allow own=\"*\"/>\n"
                              "  </policy>\n"
                              "  <limit name=\"service_start_timeout\">60000</limit>\n"
                              "</busconfig>\n";

// Started on demand but never takes its name: every call waits, like a keyring stuck on an
// unlock prompt nobody can see.
const char* const stuckService = "[D-BUS Service]\nName=org.freedesktop.secrets\nExec=%1 10\n";

// Reports false if the file cannot be opened or fewer bytes than the UTF-8 length were written.
bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

// QtKeychain against a private session bus whose secret service never answers.
class KeychainTimeoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void callGivesUpAfterTheTimeout_data();
    void callGivesUpAfterTheTimeout();
    void protectorFallsBackToKeyFile();

private:
    // Holds bus.conf, the services folder and the daemon's socket for the whole run; the fallback
    // key file of protectorFallsBackToKeyFile is also placed in it.
    QTemporaryDir _folder;
    // The dbus-daemon child; it outlives every test function and is stopped only in
    // cleanupTestCase.
    QProcess _bus;
};

void KeychainTimeoutTest::initTestCase() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    // Without either program the private bus cannot be built, so every test is skipped rather than
    // failed.
    if (daemon.isEmpty() || sleep.isEmpty()) {
        QSKIP("Needs dbus-daemon and sleep");
    }
    QVERIFY(_folder.isValid());
    QVERIFY(QDir(_folder.path()).mkdir(QStringLiteral("services")));
    // %1 becomes the temporary folder, so the socket and the activation files stay inside it.
    QVERIFY(writeText(_folder.filePath(QStringLiteral("bus.conf")),
                      QString::fromLatin1(busConfig).arg(_folder.path())));
    // %1 becomes the path of sleep, so activation runs sleep with argument 10, a process that
    // never registers on the bus.
    QVERIFY(writeText(_folder.filePath(QStringLiteral("services/org.freedesktop.secrets.service")),
                      QString::fromLatin1(stuckService).arg(sleep)));

    // --nofork keeps the daemon as this QProcess's child so terminate reaches it, and
    // --print-address=1 writes the bus address to standard output.
    _bus.start(daemon, {QStringLiteral("--config-file=") + _folder.filePath("bus.conf"),
                        QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY(_bus.waitForStarted());
    // The first output line is the address; the daemon gets five seconds to print it.
    QVERIFY(_bus.waitForReadyRead(5000));
    const QByteArray address = _bus.readLine().trimmed();
    QVERIFY(address.startsWith("unix:"));
    // Before anything in this process connects to a session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

void KeychainTimeoutTest::cleanupTestCase() {
    // terminate sends SIGTERM, and waitForFinished then waits with Qt's default limit of 30
    // seconds.
    _bus.terminate();
    _bus.waitForFinished();
}

// Runs the timing test once for readKey and once for writeKey, since each call needs its own
// timeout.
void KeychainTimeoutTest::callGivesUpAfterTheTimeout_data() {
    QTest::addColumn<bool>("write");
    QTest::newRow("read") << false;
    QTest::newRow("write") << true;
}

void KeychainTimeoutTest::callGivesUpAfterTheTimeout() {
    QFETCH(bool, write);
    QtKeychainSecretStore store(QStringLiteral("Tamsel-test"), timeoutMs);
    QElapsedTimer elapsed;
    elapsed.start();

    SecretStore::Outcome outcome = SecretStore::Outcome::Answered;
    QString reason;
    if (write) {
        const auto result = store.writeKey(QStringLiteral("timeout"), QByteArray(32, 'k'));
        outcome = result.outcome;
        reason = result.reason;
    } else {
        const auto result = store.readKey(QStringLiteral("timeout"));
        outcome = result.outcome;
        reason = result.reason;
    }

    // Unavailable, not Answered with an empty secret, keeps a hung service apart from a missing
    // key.
    QCOMPARE(outcome, SecretStore::Outcome::Unavailable);
    QCOMPARE(reason, QStringLiteral("no answer within 200 ms"));
    // The lower bound shows the store waited out its limit. The 5000 ms upper bound is far below
    // the bus's 60000 ms service_start_timeout, so the store's own timer ended the call and not
    // the bus.
    QVERIFY2(elapsed.elapsed() >= timeoutMs && elapsed.elapsed() < 5000,
             qPrintable(QString::number(elapsed.elapsed())));
}

void KeychainTimeoutTest::protectorFallsBackToKeyFile() {
    // The config subfolder does not exist yet, so the fallback has to create it along with the
    // file.
    const QString keyFilePath = _folder.filePath(QStringLiteral("config/store.key"));
    KeychainDataProtector protector(
        std::make_unique<QtKeychainSecretStore>(QStringLiteral("Tamsel-test"), timeoutMs),
        keyFilePath);
    // Expects this exact debug line, with the key-file path, and keeps it out of the test log.
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("Secret service unavailable, using the key file ") +
                               keyFilePath));

    const QByteArray sealed = protector.protect("[]");

    QVERIFY(QFile::exists(keyFilePath));
    // The same protector opens its own output, showing the key in the file is the one it sealed
    // with.
    QVERIFY(protector.unprotect(sealed) == "[]");
}

QTEST_GUILESS_MAIN(KeychainTimeoutTest)
#include "keychain_timeout_test.moc"
