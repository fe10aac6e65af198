#include "services/qt_keychain_secret_store.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
};

// Runs a job that deletes itself when done. On a timeout the job is left running on its own:
// its late finish reaches nothing, because the connection dies with the local loop.
JobOutcome runJob(QKeychain::Job* job, int timeoutMs) {
    JobOutcome outcome;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorString = done->errorString();
        if (const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) {
            outcome.data = read->binaryData();
        }
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    if (!outcome.finished) {
        // Clicks and keys wait: they would start flows that need the answer being fetched.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return outcome;
}

QString failureReason(const JobOutcome& outcome, int timeoutMs) {
    if (!outcome.finished) {
        return QStringLiteral("no answer within %1 ms").arg(timeoutMs);
    }
    return QStringLiteral("error %1: %2").arg(outcome.error).arg(outcome.errorString);
}

} // namespace

QtKeychainSecretStore::QtKeychainSecretStore(QString service, int timeoutMs)
    : _service(std::move(service))
    , _timeoutMs(timeoutMs) {}

SecretStore::ReadResult QtKeychainSecretStore::readKey(const QString& name) {
    auto* job = new QKeychain::ReadPasswordJob(_service); // deletes itself when finished
    job->setKey(name);
    const JobOutcome outcome = runJob(job, _timeoutMs);
    if (outcome.finished && outcome.error == QKeychain::NoError) {
        return {Outcome::Answered, outcome.data, {}};
    }
    if (outcome.finished && outcome.error == QKeychain::EntryNotFound) {
        return {Outcome::Answered, std::nullopt, {}};
    }
    return {Outcome::Unavailable, std::nullopt, failureReason(outcome, _timeoutMs)};
}

SecretStore::WriteResult QtKeychainSecretStore::writeKey(const QString& name,
                                                         const QByteArray& secret) {
    auto* job = new QKeychain::WritePasswordJob(_service); // deletes itself when finished
    job->setKey(name);
    job->setBinaryData(secret);
    const JobOutcome outcome = runJob(job, _timeoutMs);
    if (outcome.finished && outcome.error == QKeychain::NoError) {
        return {Outcome::Answered, {}};
    }
    return {Outcome::Unavailable, failureReason(outcome, _timeoutMs)};
}
