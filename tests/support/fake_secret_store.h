#pragma once

#include "services/secret_store.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

// An OS secret store that always answers. Its content is shared, so it outlives the protectors
// that use it, as the real one outlives processes.
class FakeSecretStore : public SecretStore {
public:
    using Content = std::shared_ptr<std::optional<QByteArray>>;

    explicit FakeSecretStore(Content content)
        : _content(std::move(content)) {}

    [[nodiscard]] ReadResult readKey(const QString&) override {
        return {Outcome::Answered, *_content, {}};
    }

    WriteResult writeKey(const QString&, const QByteArray& secret) override {
        *_content = secret;
        return {Outcome::Answered, {}};
    }

private:
    Content _content;
};
