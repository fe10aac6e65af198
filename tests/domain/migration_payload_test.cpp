/*
 * Tests MigrationPayload, the reader of otpauth-migration export links. Fixtures are described as
 * JSON objects mirroring the export message, turned into Base64 by serialisedPayload, and wrapped
 * in a link by linkFor. parseLink must return the listed entries with their kinds and problems,
 * plus the batch size, index and id. Other slots feed damaged links and hand-written bytes and
 * check the OtpLinkError reason and message, and they cut a valid message at every length. The
 * remaining slots check missingBatchIndexes, which combines the batch fields of the parts read so
 * far and throws mixedBatches for parts of different exports.
 */
#include "domain/migration_payload.h"
#include "domain/otp_link_error.h"
#include "protobuf_payload.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

namespace {

using Kind = MigrationEntry::Kind;
using Reason = OtpLinkError::Reason;

// The key "Hello!" followed by DE AD BE EF, and its Base32 form.
const char* const secretHex = "482e311b19f1873d4a09";
// entry() uses this as the secret of every expected account, so a read account's secret must come
// back in Base32 form.
const QString secretText = QStringLiteral("JBFHX9CSUMMI2IFV");

// Enum values of the export message.
enum { algorithmUnspecified, sha1, sha256, sha512, md5 };
// Positions match the wire values, so six is 1 and eight is 2; a digits value of 3 in a row below
// is one that no enumerator names.
enum { digitsUnspecified, six, eight };
// hotp is 1 and totp is 2; a row below sends 7, which lies outside these.
enum { typeUnspecified, hotp, totp };

// One account in the JSON fixture form; the defaults give a SHA-1, six-digit TOTP account that
// carries secretHex.
QJsonObject account(const QString& name, const QString& issuer, int algorithm = sha1,
                    int digits = six, int type = totp) {
    return {{"secret", secretHex},    {"name", name},     {"issuer", issuer},
            {"algorithm", algorithm}, {"digits", digits}, {"type", type}};
}

// extra is taken by value so rows can add batch fields. version falls back to 1 only when extra
// does not set it, and otp_parameters is always replaced by accounts.
QJsonObject payload(const QJsonArray& accounts, QJsonObject extra = {}) {
    extra.insert("version", extra.value("version").toInt(1));
    extra.insert("otp_parameters", accounts);
    return extra;
}

// The expected entry: an account with secretText and the given parameters, kind and problem. An
// empty problem marks an entry that readsPayloads expects importable() to accept.
MigrationEntry entry(const QString& name, const QString& issuer, OtpParameters parameters = {},
                     Kind kind = Kind::totp, const QString& problem = {}) {
    return {OtpAccount{name, issuer, secretText, parameters}, kind, problem};
}

// Percent-encodes the Base64 so that '+', '/' and '=' arrive intact as the query value; '='
// becomes %3D, as in the hand-written links below.
QString linkFor(const QByteArray& base64) {
    return QStringLiteral("otpauth-migration://offline?data=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(base64)));
}

} // namespace

// Registered so these types can be data columns and QFETCH targets.
Q_DECLARE_METATYPE(MigrationEntry)
Q_DECLARE_METATYPE(MigrationPayload)
Q_DECLARE_METATYPE(OtpLinkError::Reason)

// Entries carry secrets, so they are compared with QVERIFY and described without the secret.
class MigrationPayloadTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the JSON fixture, the entries expected in order, and {batchSize, batchIndex,
    // batchId}; single is the plain one-part export {1, 0, 0}.
    void readsPayloads_data() {
        QTest::addColumn<QJsonObject>("described");
        QTest::addColumn<QList<MigrationEntry>>("entries");
        QTest::addColumn<QList<int>>("batch");

        // A non-importable entry is expected to carry the default parameters, whatever algorithm
        // or digits its fixture gave, as the MD5 row shows.
        const OtpParameters defaults;
        const QList<int> single{1, 0, 0};
        QTest::newRow("one account") << payload({account("alice@example.com", "Example")})
                                     << QList{entry("alice@example.com", "Example")} << single;
        // Only a prefix equal to the issuer and a colon is removed, together with the space after
        // it. 'Other:alice' stays whole because its prefix differs from the issuer.
        QTest::newRow("name repeating the issuer loses the prefix")
            << payload({account("Example: alice", "Example")}) << QList{entry("alice", "Example")}
            << single;
        QTest::newRow("name with another prefix keeps it")
            << payload({account("Other:alice", "Example")})
            << QList{entry("Other:alice", "Example")} << single;
        QTest::newRow("no issuer")
            << payload({account("alice", "")}) << QList{entry("alice", "")} << single;
        QTest::newRow("several accounts")
            << payload({account("a", "One"), account("b", "Two", sha512),
                        account("c", "Three", sha1, eight)})
            << QList{entry("a", "One"),
                     entry("b", "Two", OtpParameters{.algorithm = OtpAlgorithm::sha512}),
                     entry("c", "Three", OtpParameters{.digits = 8})}
            << single;
        QTest::newRow("SHA256 with eight digits")
            << payload({account("alice", "Example", sha256, eight)})
            << QList{entry("alice", "Example",
                           OtpParameters{.algorithm = OtpAlgorithm::sha256, .digits = 8})}
            << single;
        QTest::newRow("unspecified algorithm and digits are the defaults")
            << payload({account("alice", "Example", algorithmUnspecified, digitsUnspecified)})
            << QList{entry("alice", "Example")} << single;
        QTest::newRow("names outside ASCII")
            << payload({account("Jürgen 日本 🙂", "Bücher")})
            << QList{entry("Jürgen 日本 🙂", "Bücher")} << single;

        // The refused HOTP account comes first, so the row also shows that bob after it is still
        // read.
        QTest::newRow("HOTP listed, not importable")
            << payload({[] {
                            QJsonObject counter = account("alice", "Example", sha1, six, hotp);
                            counter.insert("counter", 42);
                            return counter;
                        }(),
                        account("bob", "Example")})
            << QList{entry("alice", "Example", defaults, Kind::hotp,
                           "Counter-based (HOTP) accounts are not supported"),
                     entry("bob", "Example")}
            << single;
        QTest::newRow("MD5 listed, not importable")
            << payload({account("alice", "Example", md5)})
            << QList{entry("alice", "Example", defaults, Kind::totp,
                           "Accounts using MD5 are not supported")}
            << single;
        // 9 lies past md5, the last algorithm the export names.
        QTest::newRow("algorithm the schema does not name")
            << payload({account("alice", "Example", 9)})
            << QList{entry("alice", "Example", defaults, Kind::totp,
                           "The account's algorithm is not supported")}
            << single;
        QTest::newRow("digit count the schema does not name")
            << payload({account("alice", "Example", sha1, 3)})
            << QList{entry("alice", "Example", defaults, Kind::totp,
                           "The account's number of digits is not supported")}
            << single;
        QTest::newRow("type not given")
            << payload({account("alice", "Example", sha1, six, typeUnspecified)})
            << QList{entry("alice", "Example", defaults, Kind::unspecified,
                           "The export does not say what kind of account this is")}
            << single;
        QTest::newRow("type the schema does not name")
            << payload({account("alice", "Example", sha1, six, 7)})
            << QList{entry("alice", "Example", defaults, Kind::unknown,
                           "This kind of account is not supported")}
            << single;
        // Built directly rather than through entry(), because the expected secret is empty.
        QTest::newRow("no secret")
            << payload({[] {
                   QJsonObject noSecret = account("alice", "Example");
                   noSecret.remove("secret");
                   return noSecret;
               }()})
            << QList{MigrationEntry{OtpAccount{"alice", "Example", {}, {}}, Kind::totp,
                                    "The account has no secret key"}}
            << single;
        QTest::newRow("no name") << payload({account("", "Example")})
                                 << QList{entry("", "Example", defaults, Kind::totp,
                                                "The account has no name")}
                                 << single;

        // Per the row name, the fixture adds fields of every wire type the reader does not know.
        // The unchanged entry and the batch id 7 show that those fields are skipped.
        QTest::newRow("fields of every wire type the reader does not know")
            << payload({account("alice", "Example", sha256, eight)},
                       {{"unknown_fields", true}, {"batch_id", 7}})
            << QList{entry("alice", "Example",
                           OtpParameters{.algorithm = OtpAlgorithm::sha256, .digits = 8})}
            << QList<int>{1, 0, 7};
        QTest::newRow("no accounts") << payload({}) << QList<MigrationEntry>{} << single;
        // A negative batch id must come back with its sign, as the exact int.
        QTest::newRow("second part of two, negative id")
            << payload({account("alice", "Example")},
                       {{"batch_size", 2}, {"batch_index", 1}, {"batch_id", -1958327461}})
            << QList{entry("alice", "Example")} << QList<int>{2, 1, -1958327461};
    }

    void readsPayloads() {
        SKIP_WITHOUT_PROTOBUF();
        QFETCH(QJsonObject, described);
        QFETCH(QList<MigrationEntry>, entries);
        QFETCH(QList<int>, batch);

        // An empty result means the fixture could not be serialised, so the row fails before any
        // parsing.
        const QByteArray base64 = serialisedPayload(described);
        QVERIFY2(!base64.isEmpty(), "the fixture script failed");
        const MigrationPayload read = MigrationPayload::parseLink(linkFor(base64));

        QCOMPARE(read.entries.size(), entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const MigrationEntry& got = read.entries[i];
            const MigrationEntry& expected = entries[i];
            QCOMPARE(got.account.name, expected.account.name);
            QCOMPARE(got.account.issuer, expected.account.issuer);
            QVERIFY(got.account.secret == expected.account.secret);
            QCOMPARE(got.account.parameters.algorithm, expected.account.parameters.algorithm);
            QCOMPARE(got.account.parameters.digits, expected.account.parameters.digits);
            // The fixtures never set a period, so every read account must carry 30.
            QCOMPARE(got.account.parameters.period, 30);
            QCOMPARE(got.kind, expected.kind);
            QCOMPARE(got.problem, expected.problem);
            // importable() must be true exactly when no problem was recorded.
            QCOMPARE(got.importable(), expected.problem.isEmpty());
        }
        // No fixture here sets another version, so every read must report 1.
        QCOMPARE(read.version, 1);
        QCOMPARE((QList<int>{read.batchSize, read.batchIndex, read.batchId}), batch);
    }

    void readsTheDataHoweverItIsEscaped() {
        SKIP_WITHOUT_PROTOBUF();
        // Base64 with "+", "/" and "=": escaped, written out, and with the "+" turned into a
        // space by something on the way.
        const QByteArray base64 = serialisedPayload(
            payload({QJsonObject{{"secret", "fbff3f"}, {"name", "a?>"}, {"type", totp}}}));
        QVERIFY(base64.contains('+') && base64.contains('/') && base64.endsWith('='));
        const QString raw = QString::fromLatin1(base64);
        QString spaced = raw;
        spaced.replace(u'+', u' ');
        // Four spellings: percent-encoded, raw, with '+' turned into spaces, and with a
        // capitalised scheme and a trailing newline. Each must read the same single account.
        for (const QString& link :
             {linkFor(base64), QStringLiteral("otpauth-migration://offline?data=") + raw,
              QStringLiteral("otpauth-migration://offline?data=") + spaced,
              QStringLiteral("OTPAUTH-MIGRATION://offline?data=") + raw + QStringLiteral("\n")}) {
            const MigrationPayload read = MigrationPayload::parseLink(link);
            QCOMPARE(read.entries.size(), 1);
            QCOMPARE(read.entries[0].account.name, QStringLiteral("a?>"));
            QVERIFY(read.entries[0].account.secret == QStringLiteral("7P7T6"));
        }
    }

    void refusesTruncatedPayloads() {
        SKIP_WITHOUT_PROTOBUF();
        // Two accounts plus batch fields, so the cuts fall inside account records as well as
        // inside the batch numbers.
        const QByteArray base64 = serialisedPayload(
            payload({account("alice", "Example", sha256, eight), account("bob", "Bücher")},
                    {{"batch_size", 3}, {"batch_index", 2}, {"batch_id", 1234567}}));
        QVERIFY(!base64.isEmpty());
        const QByteArray whole = QByteArray::fromBase64(base64);
        // Cut at a field boundary the message is a shorter valid one; anywhere else it is
        // refused. Cutting the last byte always cuts into the last field.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            try {
                // decode takes raw bytes, with no link or Base64 handling. A cut either yields at
                // most the two accounts or throws damagedData; any other exception escapes and
                // fails the test.
                const MigrationPayload read = MigrationPayload::decode(whole.left(length));
                QVERIFY(read.entries.size() <= 2);
            } catch (const OtpLinkError& error) {
                QCOMPARE(error.reason(), Reason::damagedData);
            }
        }
        QVERIFY_THROWS_EXCEPTION(OtpLinkError, (void)MigrationPayload::decode(whole.chopped(1)));
        // The uncut message still gives both accounts, so the loop above does not pass merely
        // because decode always throws.
        QCOMPARE(MigrationPayload::decode(whole).entries.size(), 2);
    }

    // Rows give the link, the expected reason and the exact message; damaged is shared by every
    // row whose Base64 or bytes cannot be read.
    void refusesDamagedData_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<QString>("message");

        const QString prefix = QStringLiteral("otpauth-migration://offline?data=");
        // Turns a hex byte string into a fully escaped link, so these rows feed the reader bytes
        // written by hand rather than by the fixture script.
        const auto dataLink = [&](const char* hex) {
            return linkFor(QByteArray::fromHex(hex).toBase64());
        };
        const QString damaged = QStringLiteral("The export data is damaged or incomplete");
        QTest::newRow("single-account link")
            << "otpauth://totp/alice?secret=JBFHX9CSUMMI2IFV" << Reason::notALink
            << "This is not an otpauth-migration:// export link";
        // Only the offline host is read; the same data under another host is malformedLink, not
        // damagedData.
        QTest::newRow("another host")
            << "otpauth-migration://online?data=CgA%3D" << Reason::malformedLink
            << "This export link is of a kind that cannot be read";
        QTest::newRow("no data") << "otpauth-migration://offline" << Reason::damagedData
                                 << "The export link carries no data";
        QTest::newRow("empty data")
            << prefix << Reason::damagedData << "The export link carries no data";
        QTest::newRow("data given twice") << prefix + "CgA%3D&data=CgA%3D" << Reason::malformedLink
                                          << "The link gives a setting more than once";
        QTest::newRow("bad escape")
            << prefix + "CgA%3" << Reason::malformedLink << "The link is not properly encoded";
        QTest::newRow("not Base64") << prefix + "!!!!" << Reason::damagedData << damaged;
        // '-' and '_' are URL-safe Base64 letters and are refused like any other character outside
        // standard Base64.
        QTest::newRow("URL-safe Base64") << prefix + "Cg-_" << Reason::damagedData << damaged;
        QTest::newRow("letter outside Latin-1")
            << prefix + "CgA日" << Reason::damagedData << damaged;
        QTest::newRow("lone Base64 character") << prefix + "C" << Reason::damagedData << damaged;
        QTest::newRow("text instead of a message")
            << linkFor(QByteArrayLiteral("hello, world").toBase64()) << Reason::damagedData
            << damaged;
        QTest::newRow("account cut short")
            << dataLink("0a0a0a03") << Reason::damagedData << damaged;
        QTest::newRow("account length beyond the data")
            << dataLink("0a7f0a0100") << Reason::damagedData << damaged;
        QTest::newRow("number beyond 64 bits")
            << dataLink("10ffffffffffffffffffff01") << Reason::damagedData << damaged;
        QTest::newRow("accounts given as a number")
            << dataLink("0801") << Reason::damagedData << damaged;
        QTest::newRow("secret given as a number")
            << dataLink("0a020801") << Reason::damagedData << damaged;
        QTest::newRow("type given as text")
            << dataLink("0a03320161") << Reason::damagedData << damaged;
        QTest::newRow("name not UTF-8")
            << dataLink("0a041202c328") << Reason::damagedData << damaged;
        QTest::newRow("batch index beyond the size")
            << dataLink("18022002") << Reason::damagedData << damaged;
        QTest::newRow("batch index without a size")
            << dataLink("2001") << Reason::damagedData << damaged;
        QTest::newRow("negative batch index") << dataLink("1802"
                                                          "20ffffffffffffffffff01")
                                              << Reason::damagedData << damaged;
        QTest::newRow("negative batch size")
            << dataLink("18ffffffffffffffffff01") << Reason::damagedData << damaged;
        QTest::newRow("batch too large to list")
            << dataLink("18e907") << Reason::damagedData << damaged;
        QTest::newRow("wire type 7") << dataLink("0f") << Reason::damagedData << damaged;
    }

    // Unlike the slots above, this one does not call SKIP_WITHOUT_PROTOBUF, because no row here
    // uses serialisedPayload.
    void refusesDamagedData() {
        QFETCH(QString, link);
        QFETCH(Reason, reason);
        QFETCH(QString, message);

        try {
            (void)MigrationPayload::parseLink(link);
            // Reached only if parseLink returns; QFAIL ends the test function here.
            QFAIL("the link was read");
        } catch (const OtpLinkError& error) {
            QCOMPARE(error.message(), message);
            QCOMPARE(error.reason(), reason);
        }
    }

    // Both parts share batch size 2 and id 99. The first sets no batch_index and is taken as index
    // 0, as the missing {1} below shows.
    void readsAllPartsOfABatch() {
        SKIP_WITHOUT_PROTOBUF();
        const QJsonObject batch{{"batch_size", 2}, {"batch_id", 99}};
        QJsonObject second = batch;
        second.insert("batch_index", 1);
        const MigrationPayload first = MigrationPayload::parseLink(
            linkFor(serialisedPayload(payload({account("a", "One"), account("b", "Two")}, batch))));
        const MigrationPayload last = MigrationPayload::parseLink(
            linkFor(serialisedPayload(payload({account("c", "Three")}, second))));

        // Each part alone reports the other index as missing; together, in either order, nothing
        // is missing.
        QCOMPARE(MigrationPayload::missingBatchIndexes({first}), QList<int>{1});
        QCOMPARE(MigrationPayload::missingBatchIndexes({last}), QList<int>{0});
        QCOMPARE(MigrationPayload::missingBatchIndexes({last, first}), QList<int>{});
        QCOMPARE(first.entries.size() + last.entries.size(), 3);
    }

    void missingBatchIndexes_data() {
        QTest::addColumn<QList<QList<int>>>("parts");
        QTest::addColumn<QList<int>>("missing");

        // Each part as {size, index, id}.
        QTest::newRow("nothing read yet") << QList<QList<int>>{} << QList<int>{};
        QTest::newRow("a single-part export") << QList<QList<int>>{{1, 0, 5}} << QList<int>{};
        QTest::newRow("first of three") << QList<QList<int>>{{3, 0, 5}} << QList<int>{1, 2};
        QTest::newRow("last and first of three, in that order")
            << QList<QList<int>>{{3, 2, 5}, {3, 0, 5}} << QList<int>{1};
        // A part read twice counts once, so index 1 seen twice still leaves 0 and 2 missing.
        QTest::newRow("a part read twice")
            << QList<QList<int>>{{3, 1, 5}, {3, 1, 5}} << QList<int>{0, 2};
        // Order does not matter, and a negative id is matched like any other.
        QTest::newRow("all of four")
            << QList<QList<int>>{{4, 3, -2}, {4, 1, -2}, {4, 0, -2}, {4, 2, -2}} << QList<int>{};
    }

    void missingBatchIndexes() {
        QFETCH(QList<QList<int>>, parts);
        QFETCH(QList<int>, missing);

        QList<MigrationPayload> read;
        // Each part is a MigrationPayload with only its batch fields set.
        for (const QList<int>& part : parts)
            read.append({.batchSize = part[0], .batchIndex = part[1], .batchId = part[2]});
        QCOMPARE(MigrationPayload::missingBatchIndexes(read), missing);
    }

    // Each row differs from first in one batch field; the size-3 row keeps id 5, so a matching id
    // alone is not enough.
    void partsOfDifferentExportsAreRefused_data() {
        QTest::addColumn<MigrationPayload>("other");
        QTest::newRow("other id") << MigrationPayload{
            .batchSize = 2, .batchIndex = 1, .batchId = 6};
        QTest::newRow("other size")
            << MigrationPayload{.batchSize = 3, .batchIndex = 1, .batchId = 5};
    }

    void partsOfDifferentExportsAreRefused() {
        QFETCH(MigrationPayload, other);
        const MigrationPayload first{.batchSize = 2, .batchIndex = 0, .batchId = 5};
        try {
            (void)MigrationPayload::missingBatchIndexes({first, other});
            QFAIL("the parts were taken as one export");
        } catch (const OtpLinkError& error) {
            QCOMPARE(error.reason(), Reason::mixedBatches);
            QCOMPARE(error.message(), QStringLiteral("These codes come from different exports"));
        }
    }
};

QTEST_GUILESS_MAIN(MigrationPayloadTest)
#include "migration_payload_test.moc"
