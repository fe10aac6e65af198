#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The operating system's per-user secret store, reduced to what data protection needs: one
// binary secret per name. A store that is not running, refuses or does not answer in time
// reports Unavailable with a reason (which never contains a secret) instead of throwing.
class SecretStore {
public:
    enum class Outcome { Answered, Unavailable };

    struct ReadResult {
        Outcome outcome = Outcome::Unavailable;
        std::optional<QByteArray> secret; // when answered: nothing if the store has no such entry
        QString reason;                   // when unavailable: why
    };

    struct WriteResult {
        Outcome outcome = Outcome::Unavailable;
        QString reason;
    };

    virtual ~SecretStore() = default;
    [[nodiscard]] virtual ReadResult readKey(const QString& name) = 0;
    virtual WriteResult writeKey(const QString& name, const QByteArray& secret) = 0;
    // Called when a read that was reported Unavailable for want of an answer (an unlock prompt
    // still open) gets its answer after all. Stores that never answer late ignore it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): by value, as implementations keep it
    virtual void setLateAnswerHandler(std::function<void()> /*handler*/) {}
};
