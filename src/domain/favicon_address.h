#pragma once

#include <QString>
#include <QUrl>

// Where an account's favicon comes from: the web domain guessed from its name, and the address of
// that domain's icon at the favicon service.
class FaviconAddress {
public:
    // The domain a name most likely belongs to, as "<first label>.com", or empty when the name
    // holds nothing that can be a domain label. "Example (alice)" and "Example 2FA" both give
    // "example.com".
    [[nodiscard]] static QString extractDomain(const QString& name);

    // The favicon of `domain` at the service under `baseAddress`, `size` pixels wide (cut to a
    // whole number, as the service takes only whole sizes).
    [[nodiscard]] static QUrl faviconUrl(const QString& baseAddress, const QString& domain,
                                         double size);
};
