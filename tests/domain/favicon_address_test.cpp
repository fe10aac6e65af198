/*
 * Tests FaviconAddress, which turns an entry's free-text name into a guessed domain and builds an
 * icon address from a base address, that domain and a pixel size. The domain rows show the rules
 * expected of extractDomain: the parenthesised part is dropped, the noise words auth, login and
 * 2FA are removed once even inside a word, only the first remaining word is kept, and its letters
 * are lower-cased. Any typed suffix is replaced by .com. The address rows check that the path is
 * appended, the size is cut to an integer and the domain is percent-encoded.
 */
#include "domain/favicon_address.h"

#include <QTest>
#include <QUrlQuery>

class FaviconAddressTest : public QObject {
    Q_OBJECT

private slots:
    void extractDomain_data();
    void extractDomain();
    void faviconUrl_data();
    void faviconUrl();
};

void FaviconAddressTest::extractDomain_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("domain");

    // The parenthesised account is dropped, and with "Example Bank" only the first word survives.
    QTest::newRow("issuer (account)") << "GitHub (alice@example.org)"
                                      << "github.com";
    QTest::newRow("issuer of two words (account)") << "Example Bank (alice)"
                                                   << "example.com";
    QTest::newRow("service then 2FA") << "Dropbox 2FA"
                                      << "dropbox.com";
    // Everything from the first dot onward gives way to .com, so example.org and Example.co.uk
    // both give example.com.
    QTest::newRow("typed top-level domain replaced") << "example.org"
                                                     << "example.com";
    QTest::newRow("typed country domain replaced") << "Example.co.uk"
                                                   << "example.com";
    QTest::newRow("two words") << "Proton Mail"
                               << "proton.com";
    QTest::newRow("auth inside a word") << "Authx"
                                        << "x.com";
    QTest::newRow("login inside a word") << "MyLoginPortal"
                                         << "myportal.com";
    QTest::newRow("auth as its own word") << "Auth Example"
                                          << "example.com";
    // Removing "auth" once from "auauthth" leaves "auth", which is kept because the removal is not
    // repeated.
    QTest::newRow("noise words removed once, not repeatedly") << "auauthth"
                                                              << "auth.com";
    QTest::newRow("hyphen and digits kept") << "my-bank24 (bob)"
                                            << "my-bank24.com";
    QTest::newRow("upper case") << "EXAMPLE"
                                << "example.com";
    // Spaces and symbols are dropped, while hyphens and digits stay, as the row before shows.
    QTest::newRow("leading symbols skipped") << "  *** @example!"
                                             << "example.com";
    QTest::newRow("label after the parenthesised part") << "(work) Example"
                                                        << "example.com";
    // When nothing usable is left, the result is an empty string, not ".com".
    QTest::newRow("only a parenthesised part") << "(alice)"
                                               << "";
    QTest::newRow("only noise words") << "2FA Login Auth"
                                      << "";
    QTest::newRow("symbols only") << "!!! ??? ***"
                                  << "";
    // "Ä" lies outside a to z, so it is dropped rather than folded to a plain letter.
    QTest::newRow("letter outside a to z skipped") << "Ärztekammer"
                                                   << "rztekammer.com";
    QTest::newRow("empty") << ""
                           << "";
}

void FaviconAddressTest::extractDomain() {
    QFETCH(QString, name);
    QFETCH(QString, domain);

    QCOMPARE(FaviconAddress::extractDomain(name), domain);
}

// The size is truncated to an integer, so 14.4 gives 14 and 20.9 gives 20.
void FaviconAddressTest::faviconUrl_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("decodedDomain");

    const QString google = QStringLiteral("https://www.google.com");
    QTest::newRow("compact card") << google << "example.com" << 14.4
                                  << "https://www.google.com/s2/favicons?domain=example.com&sz=14"
                                  << "example.com";
    QTest::newRow("normal card") << google << "example.com" << 17.4
                                 << "https://www.google.com/s2/favicons?domain=example.com&sz=17"
                                 << "example.com";
    QTest::newRow("relaxed card") << google << "example.com" << 20.4
                                  << "https://www.google.com/s2/favicons?domain=example.com&sz=20"
                                  << "example.com";
    QTest::newRow("form preview") << google << "example.com" << 24.0
                                  << "https://www.google.com/s2/favicons?domain=example.com&sz=24"
                                  << "example.com";
    QTest::newRow("auto-detection") << google << "example.com" << 64.0
                                    << "https://www.google.com/s2/favicons?domain=example.com&sz=64"
                                    << "example.com";
    QTest::newRow("cut, not rounded")
        << google << "example.com" << 20.9
        << "https://www.google.com/s2/favicons?domain=example.com&sz=20"
        << "example.com";
    // Whether or not the base already ends in a slash, s2/favicons is appended once, after any
    // existing path.
    QTest::newRow("base with trailing slash")
        << "https://127.0.0.1:8443/"
        << "example.com" << 24.0 << "https://127.0.0.1:8443/s2/favicons?domain=example.com&sz=24"
        << "example.com";
    QTest::newRow("base with a path") << "https://icons.example.net/proxy/"
                                      << "example.com" << 24.0
                                      << "https://icons.example.net/proxy/s2/favicons"
                                         "?domain=example.com&sz=24"
                                      << "example.com";
    // The characters &, =, + and space in the domain are percent-encoded so they cannot start a
    // new query item or override sz. Decoding the query must give back the original text.
    QTest::newRow("query delimiters in the domain are encoded")
        << google << "a&sz=1+b c" << 24.0
        << "https://www.google.com/s2/favicons?domain=a%26sz%3D1%2Bb%20c&sz=24"
        << "a&sz=1+b c";
}

// The address is compared in its fully encoded form, and the domain is then read back through
// QUrlQuery to confirm that it decodes unchanged.
void FaviconAddressTest::faviconUrl() {
    QFETCH(QString, base);
    QFETCH(QString, domain);
    QFETCH(double, size);
    QFETCH(QString, address);
    QFETCH(QString, decodedDomain);

    const QUrl url = FaviconAddress::faviconUrl(base, domain, size);
    QCOMPARE(url.toString(QUrl::FullyEncoded), address);
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("domain"), QUrl::FullyDecoded), decodedDomain);
}

QTEST_APPLESS_MAIN(FaviconAddressTest)

#include "favicon_address_test.moc"
