#pragma once

#include <QString>

// How an account's issuer travels inside its stored name: "Issuer (account)". The record has no
// issuer field, so the form composes the name on saving and splits it again for editing.
class AccountName {
public:
    struct Parts {
        QString name;
        QString issuer;

        friend bool operator==(const Parts&, const Parts&) = default;
    };

    // A trailing " (…)" makes the text before it the issuer and the text inside the account
    // name. A name with a line break is never split, as the pattern does not reach across lines.
    [[nodiscard]] static Parts split(const QString& storedName);
    // Trims both; an empty issuer leaves the bare name.
    [[nodiscard]] static QString compose(const QString& name, const QString& issuer);
};
