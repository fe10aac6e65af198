#include "domain/favicon_address.h"

#include <QRegularExpression>

#include <cmath>

QString FaviconAddress::extractDomain(const QString& name) {
    static const QRegularExpression parenthesised(QStringLiteral("\\([^)]*\\)"));
    // Words that often follow a service name in an account name; removed even inside longer
    // words, so "Authy" leaves "y".
    static const QRegularExpression noiseWords(QStringLiteral("2fa|auth|login"));
    static const QRegularExpression label(QStringLiteral("([a-z0-9-]+)(?:\\.[a-z]{2,})?"));

    QString text = name.toLower();
    text.remove(parenthesised);
    text.remove(noiseWords);
    const QRegularExpressionMatch match = label.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return match.captured(1) + QStringLiteral(".com");
}

QUrl FaviconAddress::faviconUrl(const QString& baseAddress, const QString& domain, double size) {
    QUrl url(baseAddress);
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/s2/favicons"));
    // Encoded by hand: QUrlQuery would leave "+" as it is, which servers read as a space.
    const QString query = QStringLiteral("domain=") +
                          QString::fromLatin1(QUrl::toPercentEncoding(domain)) +
                          QStringLiteral("&sz=") + QString::number(std::trunc(size), 'f', 0);
    url.setQuery(query, QUrl::StrictMode);
    return url;
}
