#pragma once

#include "domain/auth_code.h"

#include <QList>
#include <QString>
#include <optional>

// Which account already has a secret, so an account read again is noticed before it is added
// twice. Secrets count as equal when their canonical Base32 forms are: letter case, the spaces
// people type between groups and trailing padding do not matter.
class SecretOwner {
public:
    [[nodiscard]] static QString canonical(const QString& secret);
    // The first account with the secret, skipping the one with exceptId (the account being
    // edited); nothing for an empty secret.
    [[nodiscard]] static std::optional<AuthCode>
    find(const QList<AuthCode>& codes, const QString& secret, const QString& exceptId = {});
};
