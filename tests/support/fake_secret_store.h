#pragma once

#include "services/secret_store.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// An OS secret store whose state is shared, so it outlives the protectors that use it, as the
// real one outlives processes. It answers unless told to stay silent, as a locked keyring
// whose unlock prompt is still open does; answer() then plays the user finishing the prompt.
class FakeSecretStore : public SecretStore {
public:
    struct State {
        std::optional<QByteArray> key;
        bool silent = false;
        std::function<void()> lateAnswer;

        void answer() {
            silent = false;
            if (lateAnswer)
                lateAnswer();
        }
    };
    using Content = std::shared_ptr<State>;

    explicit FakeSecretStore(Content content)
        : _content(std::move(content)) {}

    [[nodiscard]] ReadResult readKey(const QString&) override {
        if (_content->silent)
            return {Outcome::Unavailable, std::nullopt, QStringLiteral("no answer within 3000 ms")};
        return {Outcome::Answered, _content->key, {}};
    }

    WriteResult writeKey(const QString&, const QByteArray& secret) override {
        if (_content->silent)
            return {Outcome::Unavailable, QStringLiteral("no answer within 3000 ms")};
        _content->key = secret;
        return {Outcome::Answered, {}};
    }

    void setLateAnswerHandler(std::function<void()> handler) override {
        _content->lateAnswer = std::move(handler);
    }

private:
    Content _content;
};
