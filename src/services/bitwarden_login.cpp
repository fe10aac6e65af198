/*
 * Builds one entry from a Bitwarden login's TOTP field. An otpauth link is parsed as a link;
 * anything else becomes a secret, named from the item name and username.
 */
#include "services/bitwarden_login.h"

std::optional<ForeignEntry> BitwardenLogin::entry(const QString& itemName, const QString& username,
                                                  const QString& totp, const QString& folder) {
    const QString field = totp.trimmed();
    if (field.isEmpty())
        return std::nullopt;
    if (field.startsWith(QLatin1String("otpauth://"), Qt::CaseInsensitive)) {
        ForeignEntry entry = ForeignEntry::fromLink(field, folder);
        // The link's label is often bare; the item's name is what the user knows it by.
        if (entry.account.issuer.isEmpty() && entry.account.name != itemName)
            entry.account.issuer = itemName.trimmed();
        return entry;
    }
    const bool steam = field.startsWith(QLatin1String("steam://"), Qt::CaseInsensitive);
    // With a username, the item name becomes the issuer; without one, the item name is the account
    // name and there is no issuer.
    return ForeignEntry::fromFields({.type = steam ? QStringLiteral("steam") : QString(),
                                     .name = username.isEmpty() ? itemName : username,
                                     .issuer = username.isEmpty() ? QString() : itemName,
                                     .secret = field,
                                     .group = folder});
}
