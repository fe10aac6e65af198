#include "domain/auth_code.h"
#include "domain/invalid_argument_error.h"
#include "domain/otp_auth_uri.h"
#include "domain/otp_link_error.h"

#include <QTest>

namespace {

// A valid Base32 secret shared by most rows; refusesLinks also checks that no error message
// contains it.
const QString secret = QStringLiteral("JBFHX9CSUMMI2IFV");

// A link with the given label and query after the secret.
QString totpLink(const QString& label, const QString& query = {}) {
    // query must start with '&', because '?' already precedes the secret.
    return QStringLiteral("otpauth://totp/") + label + QStringLiteral("?secret=") + secret + query;
}

// Shorthand for rows that set all three parameters.
OtpParameters parameters(OtpAlgorithm algorithm, int digits, int period) {
    return {.algorithm = algorithm, .digits = digits, .period = period};
}

// A written link as a failure may show it.
QString withoutSecret(QString link) {
    return link.replace(secret, QStringLiteral("<secret>"));
}

// An AuthCode as stored, with the row's name and secret, 8 digits and fixed other fields.
// writesStoredAccounts expects the 8 digits and the split stored name to appear in the link.
AuthCode storedAccount(const QString& name, const QString& storedSecret) {
    return {QStringLiteral("1"),
            name,
            storedSecret,
            QStringLiteral("123456"),
            DateTime::fromMillisecondsLocal(0),
            0xFF000000u,
            0,
            AuthCodeCategory::defaultCategory(),
            std::nullopt,
            std::nullopt,
            OtpParameters{.digits = 8}};
}

} // namespace

Q_DECLARE_METATYPE(OtpParameters)
Q_DECLARE_METATYPE(OtpAccount)
Q_DECLARE_METATYPE(OtpLinkError::Reason)

// Secrets are compared with QVERIFY so a failure never prints them.
class OtpAuthUriTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a link, the expected name and issuer, the secret as it should be stored, and
    // the parameters. defaults means SHA-1, 6 digits and 30 seconds, as the "defaults spelled out"
    // row shows.
    void readsLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<OtpParameters>("parameters");

        const OtpParameters defaults;
        QTest::newRow("account name only") << totpLink("alice@example.com") << "alice@example.com"
                                           << "" << secret << defaults;
        QTest::newRow("issuer and account, literal colon")
            << totpLink("Example:alice@example.com") << "alice@example.com"
            << "Example" << secret << defaults;
        QTest::newRow("colon as %3A") << totpLink("Example%3Aalice") << "alice"
                                      << "Example" << secret << defaults;
        QTest::newRow("colon as lower-case %3a") << totpLink("Example%3aalice") << "alice"
                                                 << "Example" << secret << defaults;
        // Spaces right after the issuer's colon are trimmed, whether the colon is literal or %3A;
        // spaces inside a name are kept.
        QTest::newRow("spaces before the account dropped")
            << totpLink("Example:%20%20alice") << "alice"
            << "Example" << secret << defaults;
        QTest::newRow("spaces before an encoded colon's account dropped")
            << totpLink("Example%3A%20alice") << "alice"
            << "Example" << secret << defaults;
        QTest::newRow("spaces inside names kept")
            << totpLink("ACME%20Co:john%20doe", "&issuer=ACME%20Co") << "john doe"
            << "ACME Co" << secret << defaults;
        QTest::newRow("issuer only as a parameter")
            << totpLink("alice", "&issuer=Example") << "alice"
            << "Example" << secret << defaults;
        // The issuer parameter replaces the label's prefix, but an empty parameter leaves the
        // label's issuer in place.
        QTest::newRow("issuer parameter wins over the label")
            << totpLink("Old%20name:alice", "&issuer=New%20name") << "alice"
            << "New name" << secret << defaults;
        QTest::newRow("same issuer in both")
            << totpLink("Example:alice", "&issuer=Example") << "alice"
            << "Example" << secret << defaults;
        QTest::newRow("empty issuer parameter keeps the label's")
            << totpLink("Example:alice", "&issuer=") << "alice"
            << "Example" << secret << defaults;
        QTest::newRow("empty issuer before the colon") << totpLink(":alice") << "alice"
                                                       << "" << secret << defaults;
        // Only the first colon splits the issuer from the account.
        QTest::newRow("a further colon belongs to the account")
            << totpLink("Example:alice:work") << "alice:work"
            << "Example" << secret << defaults;
        // '+' is read as a plus in both label and query, never as a space as in form encoding.
        QTest::newRow("plus in the label is a plus") << totpLink("A+B:alice+tag") << "alice+tag"
                                                     << "A+B" << secret << defaults;
        QTest::newRow("plus in the query is a plus") << totpLink("alice", "&issuer=A+B") << "alice"
                                                     << "A+B" << secret << defaults;
        QTest::newRow("escaped ampersand and slash")
            << totpLink("R%26D%2FLab:alice", "&issuer=R%26D%2FLab") << "alice"
            << "R&D/Lab" << secret << defaults;
        QTest::newRow("UTF-8 escapes") << totpLink("B%C3%BCcher:j%C3%BCrgen") << "jürgen"
                                       << "Bücher" << secret << defaults;
        QTest::newRow("characters outside ASCII written out") << totpLink("Bücher:日本") << "日本"
                                                              << "Bücher" << secret << defaults;
        // The secret is upper-cased and stripped of spaces and '=' padding: 'mzxw 6yq=' is stored
        // as 'MZXW6YQ'.
        QTest::newRow("lower-case secret with spaces and padding")
            << "otpauth://totp/alice?secret=mzxw%206yq%3D"
            << "alice"
            << ""
            << "MZXW6YQ" << defaults;
        QTest::newRow("secret padding written out") << "otpauth://totp/alice?secret=MZXW6YQ="
                                                    << "alice"
                                                    << ""
                                                    << "MZXW6YQ" << defaults;
        QTest::newRow("every parameter")
            << totpLink("Example:alice", "&issuer=Example&algorithm=SHA512&digits=8&period=60")
            << "alice"
            << "Example" << secret << parameters(OtpAlgorithm::sha512, 8, 60);
        QTest::newRow("defaults spelled out")
            << totpLink("alice", "&algorithm=SHA1&digits=6&period=30") << "alice"
            << "" << secret << defaults;
        // 10 and 120 are the ends of the accepted period range, and 7 lies between the allowed 6
        // and 8 digits.
        QTest::newRow("algorithm in lower case, 7 digits, shortest period")
            << totpLink("alice", "&algorithm=sha256&digits=7&period=10") << "alice"
            << "" << secret << parameters(OtpAlgorithm::sha256, 7, 10);
        QTest::newRow("longest period") << totpLink("alice", "&period=120") << "alice"
                                        << "" << secret << parameters(OtpAlgorithm::sha1, 6, 120);
        QTest::newRow("parameters before the secret")
            << "otpauth://totp/alice?digits=8&secret=" + secret << "alice"
            << "" << secret << parameters(OtpAlgorithm::sha1, 8, 30);
        // The scheme, the kind and the parameter names are matched regardless of case.
        QTest::newRow("scheme, kind and parameter names in capitals")
            << "OTPAUTH://TOTP/alice?SECRET=" + secret + "&Digits=8"
            << "alice"
            << "" << secret << parameters(OtpAlgorithm::sha1, 8, 30);
        // Unknown names are skipped, including a bare 'foo' with no '=', and counter has no effect
        // on a TOTP link.
        QTest::newRow("unknown parameters ignored")
            << totpLink("alice", "&image=https%3A%2F%2Fexample.com%2Fa.png&counter=3&foo")
            << "alice"
            << "" << secret << defaults;
        QTest::newRow("empty parameters ignored") << "otpauth://totp/alice?&secret=" + secret + "&&"
                                                  << "alice"
                                                  << "" << secret << defaults;
        // White space on either end and a '#' fragment are dropped before reading.
        QTest::newRow("white space around the link and a fragment")
            << " \t" + totpLink("alice") + "#top\r\n"
            << "alice"
            << "" << secret << defaults;
    }

    // Parameters are compared one field at a time, so a failure names the field that differs; the
    // secret goes only through QVERIFY.
    void readsLinks() {
        QFETCH(QString, link);
        QFETCH(QString, name);
        QFETCH(QString, issuer);
        QFETCH(QString, secret);
        QFETCH(OtpParameters, parameters);

        const OtpAccount account = OtpAuthUri::parse(link);
        QCOMPARE(account.name, name);
        QCOMPARE(account.issuer, issuer);
        QVERIFY(account.secret == secret);
        QCOMPARE(account.parameters.algorithm, parameters.algorithm);
        QCOMPARE(account.parameters.digits, parameters.digits);
        QCOMPARE(account.parameters.period, parameters.period);
    }

    // Rows give the link, the reason and the exact message; the message differs between a link of
    // another scheme and text that is not a link at all.
    void refusesLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<OtpLinkError::Reason>("reason");
        QTest::addColumn<QString>("message");

        using Reason = OtpLinkError::Reason;
        const QString notALink = QStringLiteral("This is not an otpauth:// account link");
        QTest::newRow("web address")
            << "https://example.com/?secret=" + secret << Reason::notALink << notALink;
        QTest::newRow("export link")
            << "otpauth-migration://offline?data=CgA%3D" << Reason::notALink << notALink;
        QTest::newRow("bare secret") << secret << Reason::notALink << "This is not an account link";
        QTest::newRow("scheme without slashes")
            << "otpauth:totp/alice?secret=" + secret << Reason::notALink
            << "This is not an account link";
        QTest::newRow("empty text") << "" << Reason::notALink << "This is not an account link";

        QTest::newRow("HOTP") << "otpauth://hotp/alice?secret=" + secret + "&counter=1"
                              << Reason::unsupportedKind
                              << "Counter-based (HOTP) accounts are not supported";
        QTest::newRow("HOTP in capitals")
            << "otpauth://HOTP/alice?secret=" + secret << Reason::unsupportedKind
            << "Counter-based (HOTP) accounts are not supported";
        // A kind made of word characters is quoted in the message; one that is not, or an empty
        // one, gets the generic message.
        QTest::newRow("another kind")
            << "otpauth://steam/alice?secret=" + secret << Reason::unsupportedKind
            << "Accounts of the kind \"steam\" are not supported";
        QTest::newRow("a kind that is not a word")
            << "otpauth://t%20tp/alice?secret=" + secret << Reason::unsupportedKind
            << "This kind of account is not supported";
        QTest::newRow("no kind") << "otpauth:///alice?secret=" + secret << Reason::unsupportedKind
                                 << "This kind of account is not supported";

        const QString noName = QStringLiteral("The link does not name an account");
        QTest::newRow("no label") << "otpauth://totp?secret=" + secret << Reason::missingAccountName
                                  << noName;
        // An account part that is empty, or only spaces once trimmed, counts as no name even when
        // an issuer is present.
        QTest::newRow("empty label") << totpLink("") << Reason::missingAccountName << noName;
        QTest::newRow("issuer without an account")
            << totpLink("Example:") << Reason::missingAccountName << noName;
        QTest::newRow("only spaces after the colon")
            << totpLink("Example:%20%20") << Reason::missingAccountName << noName;

        const QString noSecret = QStringLiteral("The link has no secret key");
        // A secret that is absent, empty, valueless or only spaces is missingSecret, not
        // invalidSecret.
        QTest::newRow("no secret")
            << "otpauth://totp/alice?issuer=Example" << Reason::missingSecret << noSecret;
        QTest::newRow("empty secret")
            << "otpauth://totp/alice?secret=" << Reason::missingSecret << noSecret;
        QTest::newRow("secret without a value")
            << "otpauth://totp/alice?secret" << Reason::missingSecret << noSecret;
        QTest::newRow("secret of spaces")
            << "otpauth://totp/alice?secret=%20%20" << Reason::missingSecret << noSecret;

        const QString notBase32 = QStringLiteral("The link's secret key is not valid Base32");
        // 0, 1 and 8 lie outside the Base32 alphabet; a hyphen, a tab, '+' and a non-ASCII letter
        // are refused rather than dropped like spaces.
        for (const char* bad : {"JBSWY3DPEHPK3PX0", "JBSWY3DPEHPK3PX1", "JBSWY3DPEHPK3PX8",
                                "JBSW-Y3DP", "JBSW%09Y3DP", "JBSW+Y3DP", "JBSWY3D%C3%A4"}) {
            QTest::addRow("secret %s", bad) << "otpauth://totp/alice?secret=" + QLatin1String(bad)
                                            << Reason::invalidSecret << notBase32;
        }
        QTest::newRow("secret that carries no byte")
            << "otpauth://totp/alice?secret=JBS" << Reason::invalidSecret
            << "The link's secret key is too short";

        const QString badAlgorithm = QStringLiteral("The algorithm must be SHA1, SHA256 or SHA512");
        // Names are matched exactly apart from case, so a hyphen, a trailing space or an empty
        // value is refused.
        for (const char* algorithm : {"MD5", "SHA-256", "SHA224", "SHA1%20", ""}) {
            QTest::addRow("algorithm \"%s\"", algorithm)
                << totpLink("alice", "&algorithm=" + QLatin1String(algorithm))
                << Reason::unknownAlgorithm << badAlgorithm;
        }

        const QString badDigits = QStringLiteral("Codes must have 6, 7 or 8 digits");
        // Only 6, 7 and 8 written plainly pass. Signs, decimals, spaces, words, an empty value and
        // a number beyond any integer type all get the same message.
        for (const char* digits :
             {"5", "9", "0", "10", "-6", "+6", "6.0", "%206", "six", "", "99999999999999999999"}) {
            QTest::addRow("digits \"%s\"", digits)
                << totpLink("alice", "&digits=" + QLatin1String(digits)) << Reason::invalidDigits
                << badDigits;
        }

        const QString badPeriod = QStringLiteral("The period must be from 10 to 120 seconds");
        // 4294967326 is 2^32 + 30, so the row ensures the value is not taken modulo 2^32 as the
        // valid 30.
        for (const char* period : {"0", "9", "121", "-30", "30s", "30.0", "", "4294967326"}) {
            QTest::addRow("period \"%s\"", period)
                << totpLink("alice", "&period=" + QLatin1String(period)) << Reason::invalidPeriod
                << badPeriod;
        }

        const QString badEncoding = QStringLiteral("The link is not properly encoded");
        // An escape must be two hex digits and the bytes must form UTF-8; %FC alone is a Latin-1
        // byte and is refused.
        QTest::newRow("escape with a letter beyond F")
            << totpLink("Ex%G1mple:alice") << Reason::malformedLink << badEncoding;
        QTest::newRow("escape cut short at the end")
            << totpLink("alice", "&issuer=Ex%4") << Reason::malformedLink << badEncoding;
        QTest::newRow("lone percent sign")
            << totpLink("100%:alice") << Reason::malformedLink << badEncoding;
        QTest::newRow("escapes that are not UTF-8")
            << totpLink("B%FCcher:alice") << Reason::malformedLink << badEncoding;
        // A repeated setting is refused rather than letting one copy win, even when the copies
        // differ in case.
        QTest::newRow("secret given twice")
            << totpLink("alice", "&secret=GEZDGNBVGY3TQOJQ") << Reason::malformedLink
            << "The link gives a setting more than once";
        QTest::newRow("digits given twice in different case")
            << totpLink("alice", "&digits=6&DIGITS=8") << Reason::malformedLink
            << "The link gives a setting more than once";
    }

    void refusesLinks() {
        QFETCH(QString, link);
        QFETCH(OtpLinkError::Reason, reason);
        QFETCH(QString, message);

        try {
            (void)OtpAuthUri::parse(link);
            QFAIL("the link was read");
        } catch (const OtpLinkError& error) {
            // Checked first, so the message printed below can never carry the secret.
            QVERIFY(!error.message().contains(secret, Qt::CaseInsensitive));
            QCOMPARE(error.message(), message);
            QCOMPARE(error.reason(), reason);
        }
    }

    // readBack is left without a name when the account should read back unchanged; writesLinks
    // then compares against the account itself.
    void writesLinks_data() {
        QTest::addColumn<OtpAccount>("account");
        QTest::addColumn<QString>("link");
        // The account as read back, when it is not the one written.
        QTest::addColumn<OtpAccount>("readBack");

        const auto account = [](const char* name, const char* issuer,
                                OtpParameters parameters = {}) {
            return OtpAccount{QString::fromUtf8(name), QString::fromUtf8(issuer), secret,
                              parameters};
        };
        QTest::newRow("account only") << account("alice", "") << totpLink("alice") << OtpAccount{};
        QTest::newRow("issuer in the label and as a parameter")
            << account("john.doe@email.com", "ACME Co")
            << totpLink("ACME%20Co:john.doe@email.com", "&issuer=ACME%20Co") << OtpAccount{};
        QTest::newRow("parameters other than the defaults")
            << account("alice", "Example", parameters(OtpAlgorithm::sha256, 8, 60))
            << totpLink("Example:alice", "&issuer=Example&algorithm=SHA256&digits=8&period=60")
            << OtpAccount{};
        QTest::newRow("only the period differs")
            << account("alice", "", parameters(OtpAlgorithm::sha1, 6, 45))
            << totpLink("alice", "&period=45") << OtpAccount{};
        QTest::newRow("characters outside ASCII")
            << account("jürgen", "Bücher")
            << totpLink("B%C3%BCcher:j%C3%BCrgen", "&issuer=B%C3%BCcher") << OtpAccount{};
        // Every reserved character in the name is percent-encoded, and '%' itself becomes %25.
        QTest::newRow("reserved characters")
            << account("a+b&c=d?e#f/g%h", "") << totpLink("a%2Bb%26c%3Dd%3Fe%23f%2Fg%25h")
            << OtpAccount{};
        // The colon in the account is escaped, and a leading ':' is added so the reader, which
        // also splits on %3A, finds an empty issuer instead of taking 'alice' as one.
        QTest::newRow("colon in the account, no issuer")
            << account("alice:work", "") << totpLink(":alice%3Awork") << OtpAccount{};
        QTest::newRow("colon in the account, with an issuer")
            << account("alice:work", "Example")
            << totpLink("Example:alice%3Awork", "&issuer=Example") << OtpAccount{};
        // A colon in the issuer would split the label, so the label holds only the account and the
        // issuer travels as a parameter.
        QTest::newRow("colon in the issuer travels as the parameter only")
            << account("alice", "A:B") << totpLink("alice", "&issuer=A%3AB") << OtpAccount{};
        // Lower case, spaces and padding are normalised on writing, so the link equals that of the
        // plain secret and reads back as account("alice", "").
        QTest::newRow("secret written in its canonical form")
            << OtpAccount{QStringLiteral("alice"),
                          {},
                          QStringLiteral("jbsw y3dp ehpk 3pxp===="),
                          {}}
            << totpLink("alice") << account("alice", "");
        // Leading spaces are written as %20 but trimmed on reading, so the round trip loses them.
        QTest::newRow("spaces before the account are lost")
            << account("  alice", "Example") << totpLink("Example:%20%20alice", "&issuer=Example")
            << account("alice", "Example");
    }

    void writesLinks() {
        QFETCH(OtpAccount, account);
        QFETCH(QString, link);
        QFETCH(OtpAccount, readBack);

        const QString written = OtpAuthUri::build(account);
        // On a mismatch, the written link is printed with the secret masked.
        QVERIFY2(written == link, qPrintable(withoutSecret(written)));
        const OtpAccount read = OtpAuthUri::parse(written);
        // An empty readBack name selects the account itself as the expected round-trip result.
        const OtpAccount& expected = readBack.name.isEmpty() ? account : readBack;
        QCOMPARE(read.name, expected.name);
        QCOMPARE(read.issuer, expected.issuer);
        QVERIFY(read == expected);
    }

    void writesStoredAccounts_data() {
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("link");

        const QString query = QStringLiteral("&digits=8");
        // A stored name of the form 'Issuer (account)' is split into issuer and account. The
        // lower-case stored secret is written in the upper-case form that totpLink uses.
        QTest::newRow("issuer in the stored name")
            << "Example (alice)" << totpLink("Example:alice", "&issuer=Example" + query);
        QTest::newRow("plain name") << "My bank" << totpLink("My%20bank", query);
        // 'Example ()' has an empty account part, so it is not split: the whole name goes into the
        // label with the spaces and parentheses escaped.
        QTest::newRow("issuer with an empty account part")
            << "Example ()" << totpLink("Example%20%28%29", query);
    }

    void writesStoredAccounts() {
        QFETCH(QString, storedName);
        QFETCH(QString, link);
        const QString written =
            OtpAuthUri::build(storedAccount(storedName, QStringLiteral("jbswy3dpehpk3pxp")));
        QVERIFY2(written == link, qPrintable(withoutSecret(written)));
    }

    void refusesToWriteWhatCannotBeRead() {
        // Covers two accounts whose links parse would refuse: one with no name and one with a
        // secret outside Base32, each expected to throw its own exception type.
        QVERIFY_THROWS_EXCEPTION(InvalidArgumentError,
                                 (void)OtpAuthUri::build(OtpAccount{{}, {}, secret, {}}));
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)OtpAuthUri::build(OtpAccount{
                                                  QStringLiteral("alice"), {}, "not base32!", {}}));
    }
};

QTEST_GUILESS_MAIN(OtpAuthUriTest)
#include "otp_auth_uri_test.moc"
