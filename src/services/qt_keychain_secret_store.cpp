#include "services/qt_keychain_secret_store.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

using JobOutcome = QtKeychainSecretStore::JobOutcome;

namespace {

// Starts a job that deletes itself when done; the returned outcome is filled when it finishes,
// and onLate runs then when the caller had stopped waiting.
std::shared_ptr<JobOutcome> start(QKeychain::Job* job,
                                  const std::shared_ptr<std::function<void()>>& onLate) {
    auto outcome = std::make_shared<JobOutcome>();
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome, onLate](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        outcome->errorString = done->errorString();
        if (const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome->data = read->binaryData();
        if (outcome->late && onLate && *onLate)
            (*onLate)();
    });
    job->setAutoDelete(true);
    job->start();
    return outcome;
}

// Waits for the job for at most the timeout; marks the outcome late when it is still running.
void waitFor(QKeychain::Job* job, JobOutcome& outcome, int timeoutMs) {
    outcome.late = false;
    if (!outcome.finished && job) {
        QEventLoop loop;
        QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        // Clicks and keys wait: they would start flows that need the answer being fetched.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    outcome.late = !outcome.finished;
}

// Whether the Secret Service's default collection is locked. Its items are hidden then, and a
// lookup whose unlock prompt was dismissed or could not be shown reports them as missing.
bool defaultCollectionLocked() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"),
        QStringLiteral("/org/freedesktop/secrets/aliases/default"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    get.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
#else
    return false;
#endif
}

QString failureReason(const JobOutcome& outcome, int timeoutMs) {
    if (!outcome.finished)
        return QStringLiteral("no answer within %1 ms").arg(timeoutMs);
    return QStringLiteral("error %1: %2").arg(outcome.error).arg(outcome.errorString);
}

} // namespace

QtKeychainSecretStore::QtKeychainSecretStore(QString service, int timeoutMs)
    : _service(std::move(service))
    , _timeoutMs(timeoutMs) {}

void QtKeychainSecretStore::setLateAnswerHandler(std::function<void()> handler) {
    *_lateAnswerHandler = std::move(handler);
}

QtKeychainSecretStore::PendingRead QtKeychainSecretStore::_startRead(const QString& name) {
    auto* job = new QKeychain::ReadPasswordJob(_service); // deletes itself when finished
    job->setKey(name);
    return {name, job, start(job, _lateAnswerHandler)};
}

SecretStore::ReadResult QtKeychainSecretStore::readKey(const QString& name) {
    if (!_pendingRead || _pendingRead->name != name)
        _pendingRead = _startRead(name);
    const PendingRead read = *_pendingRead;
    waitFor(read.job, *read.outcome, _timeoutMs);
    if (!read.outcome->finished)
        return {Outcome::Unavailable, std::nullopt, failureReason(*read.outcome, _timeoutMs)};
    _pendingRead.reset();
    if (read.outcome->error == QKeychain::NoError)
        return {Outcome::Answered, read.outcome->data, {}};
    if (read.outcome->error == QKeychain::EntryNotFound) {
        if (defaultCollectionLocked())
            return {Outcome::Unavailable, std::nullopt, QStringLiteral("the keyring is locked")};
        return {Outcome::Answered, std::nullopt, {}};
    }
    return {Outcome::Unavailable, std::nullopt, failureReason(*read.outcome, _timeoutMs)};
}

SecretStore::WriteResult QtKeychainSecretStore::writeKey(const QString& name,
                                                         const QByteArray& secret) {
    auto* job = new QKeychain::WritePasswordJob(_service); // deletes itself when finished
    job->setKey(name);
    job->setBinaryData(secret);
    const QPointer<QKeychain::Job> running(job);
    const auto outcome = start(job, nullptr);
    waitFor(running, *outcome, _timeoutMs);
    if (outcome->finished && outcome->error == QKeychain::NoError)
        return {Outcome::Answered, {}};
    return {Outcome::Unavailable, failureReason(*outcome, _timeoutMs)};
}
