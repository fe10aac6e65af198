#pragma once

#include "services/secret_store.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace QKeychain {
class Job;
}

// SecretStore over QtKeychain (Secret Service, KWallet, macOS Keychain). QtKeychain jobs are
// asynchronous; each call waits for its job in a local event loop for at most the timeout, so
// a secret service that hangs (a locked keyring waiting for a prompt) cannot stall start-up.
// A read that did not answer in time is not given up: the next read waits on the same job
// rather than raising a second unlock prompt, and its late answer is announced. A key reported
// missing while the keyring is locked (its prompt dismissed or impossible) counts as no answer:
// the key is hidden, not gone. Needs a QCoreApplication.
class QtKeychainSecretStore : public SecretStore {
public:
    static constexpr int defaultTimeoutMs = 3000;

    explicit QtKeychainSecretStore(QString service = QStringLiteral("Tamsel"),
                                   int timeoutMs = defaultTimeoutMs);

    [[nodiscard]] ReadResult readKey(const QString& name) override;
    WriteResult writeKey(const QString& name, const QByteArray& secret) override;
    void setLateAnswerHandler(std::function<void()> handler) override;

    // What a job reported when it finished; shared with the job's own handler, which may run
    // after the call that started it has returned.
    struct JobOutcome {
        bool finished = false;
        bool late = false; // the caller stopped waiting before it finished
        int error = 0;
        QString errorString;
        QByteArray data;
    };

private:
    struct PendingRead {
        QString name;
        QPointer<QKeychain::Job> job;
        std::shared_ptr<JobOutcome> outcome;
    };

    [[nodiscard]] PendingRead _startRead(const QString& name);

    QString _service;
    int _timeoutMs = defaultTimeoutMs;
    std::optional<PendingRead> _pendingRead;
    std::shared_ptr<std::function<void()>> _lateAnswerHandler =
        std::make_shared<std::function<void()>>();
};
