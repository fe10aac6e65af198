/*
 * Checks ScannedCode::classify, which sorts a scanned or pasted text into one of three kinds: a
 * single-account link, a migration export link holding several accounts, or a refusal with a
 * problem text. label() gives the line shown for each kind. Account rows check the parsed name,
 * issuer, secret and OtpParameters. Refusal rows check that problem and label carry the same
 * message. Export links are built here from JSON with serialisedPayload, and that test first runs
 * SKIP_WITHOUT_PROTOBUF.
 */
#include "domain/scanned_code.h"
#include "protobuf_payload.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

namespace {

using Kind = ScannedCode::Kind;

// Every account row must yield exactly this secret, including the row whose link spells it in
// lower case, so the parsed secret is upper-cased.
const QString secret = QStringLiteral("JBFHX9CSUMMI2IFV");

// An export link of the accounts, each with the key "Hello!" (Base32 JBSWY3DPEHPK3PXP).
QString exportLink(const QStringList& names) {
    // Each account uses the same key and parameters, so only the names tell the entries apart.
    QJsonArray accounts;
    for (const QString& name : names) {
        accounts.append(QJsonObject{{"secret", "48656c6c6f21"},
                                    {"name", name},
                                    {"algorithm", 1},
                                    {"digits", 1},
                                    {"type", 2}});
    }
    // serialisedPayload turns the JSON description into the payload bytes, which are then
    // percent-encoded into the data query item.
    const QByteArray data = serialisedPayload({{"version", 1}, {"otp_parameters", accounts}});
    return QStringLiteral("otpauth-migration://offline?data=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(data)));
}

} // namespace

// Registering OtpParameters as a metatype lets it be a QTest data column.
Q_DECLARE_METATYPE(OtpParameters)

class ScannedCodeTest : public QObject {
    Q_OBJECT

private slots:
    void classifiesAccountLinks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<OtpParameters>("parameters");
        QTest::addColumn<QString>("label");

        // The issuer comes from the "Example:" prefix of the label, the parameters are the
        // defaults, and the label reads "issuer (name)".
        QTest::newRow("defaults") << "otpauth://totp/Example:alice?secret=JBFHX9CSUMMI2IFV"
                                  << "alice"
                                  << "Example" << OtpParameters{} << "Example (alice)";
        // With no issuer, the label is just the name. The algorithm, digits and period are taken
        // from the query.
        QTest::newRow("own parameters, lower-case secret")
            << "otpauth://totp/bob?secret=jbakq3syrdoz7pza&algorithm=SHA256&digits=8&period=60"
            << "bob"
            << "" << OtpParameters{OtpAlgorithm::sha256, 8, 60} << "bob";
        // Surrounding spaces and the trailing newline are trimmed before parsing.
        QTest::newRow("pasted with white space around")
            << "  otpauth://totp/Shop:carol?secret=JBFHX9CSUMMI2IFV&issuer=Shop\n"
            << "carol"
            << "Shop" << OtpParameters{} << "Shop (carol)";
    }

    void classifiesAccountLinks() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, issuer);
        QFETCH(OtpParameters, parameters);
        QFETCH(QString, label);
        const ScannedCode code = ScannedCode::classify(text);
        QCOMPARE(code.kind, Kind::account);
        QCOMPARE(code.account.name, name);
        QCOMPARE(code.account.issuer, issuer);
        QVERIFY(code.account.secret == secret);
        QVERIFY(code.account.parameters == parameters);
        QCOMPARE(code.label(), label);
        // An accepted account carries no problem text.
        QVERIFY(code.problem.isEmpty());
    }

    // Each kind of failure maps to its own user-facing message.
    void refusesWithTheLinksMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");

        QTest::newRow("counter-based") << "otpauth://hotp/a?secret=JBFHX9CSUMMI2IFV&counter=1"
                                       << "Counter-based (HOTP) accounts are not supported";
        QTest::newRow("secret not Base32") << "otpauth://totp/a?secret=JBSW1!"
                                           << "The link's secret key is not valid Base32";
        QTest::newRow("digits out of range") << "otpauth://totp/a?secret=JBFHX9CSUMMI2IFV&digits=9"
                                             << "Codes must have 6, 7 or 8 digits";
        QTest::newRow("period out of range") << "otpauth://totp/a?secret=JBFHX9CSUMMI2IFV&period=5"
                                             << "The period must be from 10 to 120 seconds";
        QTest::newRow("plain text") << "hello there"
                                    << "This is not an account link";
        QTest::newRow("badly escaped export") << "otpauth-migration://offline?data=%%%"
                                              << "The link is not properly encoded";
    }

    void refusesWithTheLinksMessage() {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const ScannedCode code = ScannedCode::classify(text);
        QCOMPARE(code.kind, Kind::refused);
        QCOMPARE(code.problem, problem);
        // For a refused code the label is the problem text itself.
        QCOMPARE(code.label(), problem);
    }

    void classifiesExportLinks_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("label");

        // The label uses the singular for one account and the plural otherwise.
        QTest::newRow("one account") << QStringList{"alice"} << "Migration: 1 account";
        QTest::newRow("three accounts") << QStringList{"a", "b", "c"} << "Migration: 3 accounts";
    }

    void classifiesExportLinks() {
        SKIP_WITHOUT_PROTOBUF();
        QFETCH(QStringList, names);
        QFETCH(QString, label);
        const ScannedCode code = ScannedCode::classify(exportLink(names));
        QCOMPARE(code.kind, Kind::migration);
        // There is one entry per account in the payload, and the first keeps its name.
        QCOMPARE(code.migration.entries.size(), names.size());
        QCOMPARE(code.migration.entries.constFirst().account.name, names.constFirst());
        QCOMPARE(code.label(), label);
    }
};

QTEST_GUILESS_MAIN(ScannedCodeTest)

#include "scanned_code_test.moc"
