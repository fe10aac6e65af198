/*
 * Exercises AuthCode, the stored record of one account. It covers the JSON form: member order,
 * what is left out for defaults, how each member is read, and which bad input throws FormatError
 * naming its key. It also covers copyWith with kept, replaced and cleared fields, the OTP
 * parameters and their range checks, code generation through withCodeAt, equality and hashing, the
 * diagnostic text, and the table of predefined icons. sampleJsonWith builds odd or broken records
 * by editing the sample's own JSON, so each row differs from a valid record only in the members it
 * names. CategoryRegistry is shared state read while parsing; cleanup resets it after every test
 * function, so categories set by one test do not carry into the next.
 */
#include "domain/auth_code.h"
#include "domain/base32.h"
#include "domain/category_registry.h"
#include "domain/format_error.h"
#include "domain/invalid_argument_error.h"
#include "domain/material_icons.h"
#include "domain/totp_service.h"

#include <QtTest>

namespace {
// Kept as a named constant so the failure paths can check that no message or diagnostic text
// contains it.
const QString testSecret = QStringLiteral("JBFHX9CSUMMI2IFV");

// Every field is set, including both icons. The parameters are left at their defaults, which the
// readsParameters rows show to be SHA1, 6 digits and 30 s.
AuthCode sampleCode() {
    return {QStringLiteral("1700000000000"),
            QStringLiteral("Example (alice)"),
            testSecret,
            QStringLiteral("123456"),
            DateTime::parseIso8601(QStringLiteral("2024-01-15T10:30:30.000")),
            0xFF1E88E5u,
            3,
            AuthCodeCategory::defaultCategory(),
            QStringLiteral("https://example.com/icon.png"),
            AuthCodeIcon::creditCard};
}

// The sample's stored form with members replaced, added (when absent) or removed (no value).
using Edit = std::pair<const char*, std::optional<nlohmann::json>>;

// Re-parses the sample's dump into a plain nlohmann::json so members can be set or erased by key.
// A plain json object keeps its keys sorted, so the result does not keep the member order that
// toJson writes.
QByteArray sampleJsonWith(std::initializer_list<Edit> edits) {
    nlohmann::json object = nlohmann::json::parse(sampleCode().toJson().dump());
    for (const auto& [key, value] : edits) {
        // Any value, JSON null included, replaces or adds the member. An empty optional erases it,
        // and erasing a key that is absent changes nothing.
        if (value)
            object[key] = *value;
        else
            object.erase(key);
    }
    return QByteArray::fromStdString(object.dump());
}

// One-member shortcut used throughout the failure table below.
QByteArray sampleJsonWith(const char* key, const std::optional<nlohmann::json>& value) {
    return sampleJsonWith({Edit{key, value}});
}

// Parses the text with nlohmann::json; the ordered_json form is checked separately in
// jsonRoundTrip.
AuthCode readJson(const QByteArray& text) {
    return AuthCode::fromJson(nlohmann::json::parse(text.toStdString()));
}
} // namespace

// Registered so these types can be used as QTest data columns.
Q_DECLARE_METATYPE(AuthCode)
Q_DECLARE_METATYPE(OtpParameters)
Q_DECLARE_METATYPE(AuthCodeIcon)

class AuthCodeTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CategoryRegistry::reset(); }

    void jsonRoundTrip_data() {
        QTest::addColumn<AuthCode>("code");
        QTest::addColumn<QByteArray>("json");

        // These are the exact bytes toJson must produce. The ten members come in this fixed order,
        // and the colour is written as an unsigned decimal: 0xFF1E88E5 is 4280191205. The local
        // time is written with milliseconds and no zone, and the default category by its id.
        QTest::newRow("all fields set")
            << sampleCode()
            << QByteArray("{\"id\":\"1700000000000\",\"name\":\"Example (alice)\","
                          "\"secret\":\"JBFHX9CSUMMI2IFV\",\"currentCode\":\"123456\","
                          "\"validUntil\":\"2024-01-15T10:30:30.000\",\"color\":4280191205,"
                          "\"sortOrder\":3,\"category\":\"default\","
                          "\"customIconUrl\":\"https://example.com/icon.png\","
                          "\"predefinedIcon\":\"creditCard\"}");
        // A UTC time is written with microseconds and a Z suffix. A custom category is written as
        // "custom_" followed by its id, and cleared icons are written as explicit nulls rather
        // than left out. A zero colour and a negative sortOrder are written as plain numbers.
        QTest::newRow("no icons, utc time with microseconds, custom category")
            << sampleCode().copyWith({
                   .validUntil = DateTime::fromMicroseconds(1705311045123456, true),
                   .color = 0x00000000u,
                   .sortOrder = -1,
                   .category = AuthCodeCategory::custom(
                       QStringLiteral("42"), QStringLiteral("Imported"), MaterialIcons::folder),
                   .customIconUrl = AuthCodeChanges::cleared<QString>(),
                   .predefinedIcon = AuthCodeChanges::cleared<AuthCodeIcon>(),
               })
            << QByteArray("{\"id\":\"1700000000000\",\"name\":\"Example (alice)\","
                          "\"secret\":\"JBFHX9CSUMMI2IFV\",\"currentCode\":\"123456\","
                          "\"validUntil\":\"2024-01-15T09:30:45.123456Z\",\"color\":0,"
                          "\"sortOrder\":-1,\"category\":\"custom_42\","
                          "\"customIconUrl\":null,\"predefinedIcon\":null}");
    }

    void jsonRoundTripWithParameters_data() {
        QTest::addColumn<OtpParameters>("parameters");
        QTest::addColumn<QByteArray>("members");

        // Only what differs from the default is written, after the ten members of old.
        QTest::newRow("SHA256 only") << OtpParameters{.algorithm = OtpAlgorithm::sha256}
                                     << QByteArray(",\"algorithm\":\"SHA256\"");
        QTest::newRow("8 digits only") << OtpParameters{.digits = 8} << QByteArray(",\"digits\":8");
        QTest::newRow("60 s only") << OtpParameters{.period = 60} << QByteArray(",\"period\":60");
        QTest::newRow("all three, at the upper limits")
            << OtpParameters{.algorithm = OtpAlgorithm::sha512, .digits = 8, .period = 120}
            << QByteArray(",\"algorithm\":\"SHA512\",\"digits\":8,\"period\":120");
        QTest::newRow("7 digits, 10 s") << OtpParameters{.digits = 7, .period = 10}
                                        << QByteArray(",\"digits\":7,\"period\":10");
        // Default parameters leave the JSON exactly as the sample's.
        QTest::newRow("defaults add nothing") << OtpParameters{} << QByteArray();
    }

    void jsonRoundTripWithParameters() {
        QFETCH(OtpParameters, parameters);
        QFETCH(QByteArray, members);

        const AuthCode code = sampleCode().copyWith({.parameters = parameters});
        QByteArray expected = QByteArray::fromStdString(sampleCode().toJson().dump());
        // Inserts the expected members just before the closing brace, so they must come after all
        // ten base members.
        expected.insert(expected.size() - 1, members);
        // Compared with QVERIFY rather than QCOMPARE so a failure never prints the JSON with the
        // secret.
        QVERIFY(QByteArray::fromStdString(code.toJson().dump()) == expected);
        const AuthCode read = readJson(expected);
        // Reading back must give an equal record carrying the same parameters.
        QVERIFY(read == code);
        QVERIFY(read.parameters() == parameters);
    }

    void readsParameters_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<OtpParameters>("parameters");

        // An empty edit list still re-serialises the sample, whose default parameters are not
        // written, so this record has no parameter members at all.
        QTest::newRow("a record from before parameters has the defaults")
            << sampleJsonWith({}) << OtpParameters{};
        QTest::newRow("null members give the defaults")
            << sampleJsonWith({{"algorithm", nullptr}, {"digits", nullptr}, {"period", nullptr}})
            << OtpParameters{};
        QTest::newRow("defaults spelled out")
            << sampleJsonWith({{"algorithm", "SHA1"}, {"digits", 6}, {"period", 30}})
            << OtpParameters{};
        // 8.0 and 60.0 are accepted because they are whole numbers; 7.5 and 30.5 are refused in
        // the failure table.
        QTest::newRow("whole reals are whole numbers")
            << sampleJsonWith({{"digits", 8.0}, {"period", 60.0}})
            << OtpParameters{.digits = 8, .period = 60};
        // Parameter members may come before the required ones. sortOrder, category and both icons
        // may be missing, and the missing digits take the default of 6.
        QTest::newRow("members before the others")
            << QByteArray("{\"period\":45,\"algorithm\":\"SHA512\",\"id\":\"1\","
                          "\"name\":\"n\",\"secret\":\"JBFHX9CSUMMI2IFV\","
                          "\"currentCode\":\"123456\","
                          "\"validUntil\":\"2024-01-15T10:30:30.000\",\"color\":0}")
            << OtpParameters{.algorithm = OtpAlgorithm::sha512, .period = 45};
    }

    void readsParameters() {
        QFETCH(QByteArray, json);
        QFETCH(OtpParameters, parameters);

        const AuthCode code = readJson(json);
        QCOMPARE(code.parameters().algorithm, parameters.algorithm);
        QCOMPARE(code.parameters().digits, parameters.digits);
        QCOMPARE(code.parameters().period, parameters.period);
        // Written back with only what differs from the defaults.
        const nlohmann::ordered_json written = code.toJson();
        QCOMPARE(written.contains("algorithm"), parameters.algorithm != OtpAlgorithm::sha1);
        QCOMPARE(written.contains("digits"), parameters.digits != 6);
        QCOMPARE(written.contains("period"), parameters.period != 30);
    }

    void jsonRoundTrip() {
        QFETCH(AuthCode, code);
        QFETCH(QByteArray, json);

        // Compared without QCOMPARE so a failure cannot print the secret.
        QVERIFY(QByteArray::fromStdString(code.toJson().dump()) == json);
        QVERIFY(readJson(json) == code);
        // fromJson must accept both a plain nlohmann::json and an ordered_json object.
        QVERIFY(AuthCode::fromJson(nlohmann::ordered_json::parse(json.toStdString())) == code);
    }

    void readFailureNamesTheKey_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key");

        // Each required member fails in three ways: absent, null, or a number where text is
        // expected. Every failure must name that key.
        for (const char* key : {"id", "name", "secret", "currentCode", "validUntil"}) {
            const QString name = QString::fromLatin1(key);
            QTest::addRow("%s missing", key) << sampleJsonWith(key, std::nullopt) << name;
            QTest::addRow("%s null", key) << sampleJsonWith(key, nullptr) << name;
            QTest::addRow("%s a number", key) << sampleJsonWith(key, 7) << name;
        }
        QTest::newRow("validUntil not ISO 8601")
            << sampleJsonWith("validUntil", "15.01.2024 10:30") << "validUntil";
        QTest::newRow("color missing") << sampleJsonWith("color", std::nullopt) << "color";
        QTest::newRow("color a string") << sampleJsonWith("color", "4280191205") << "color";
        // 1e300 is a finite real too large for any 64-bit integer, so it cannot be taken as a
        // colour.
        QTest::newRow("color beyond 64 bits") << sampleJsonWith("color", 1e300) << "color";
        QTest::newRow("sortOrder a string") << sampleJsonWith("sortOrder", "3") << "sortOrder";
        // -1e19 lies below the smallest qint64, which is about -9.22e18.
        QTest::newRow("sortOrder beyond 64 bits")
            << sampleJsonWith("sortOrder", -1e19) << "sortOrder";
        QTest::newRow("category a number") << sampleJsonWith("category", 1) << "category";
        QTest::newRow("customIconUrl a number")
            << sampleJsonWith("customIconUrl", 1) << "customIconUrl";
        // Icon names must match exactly, letter case included.
        QTest::newRow("predefinedIcon in the wrong letter case")
            << sampleJsonWith("predefinedIcon", "creditcard") << "predefinedIcon";
        QTest::newRow("predefinedIcon a number")
            << sampleJsonWith("predefinedIcon", 10) << "predefinedIcon";

        // Algorithm names are exact upper-case spellings; SHA1, SHA256 and SHA512 are the ones
        // these tests accept.
        QTest::newRow("algorithm in lower case")
            << sampleJsonWith("algorithm", "sha256") << "algorithm";
        QTest::newRow("algorithm with a hyphen")
            << sampleJsonWith("algorithm", "SHA-256") << "algorithm";
        QTest::newRow("algorithm MD5") << sampleJsonWith("algorithm", "MD5") << "algorithm";
        QTest::newRow("algorithm empty") << sampleJsonWith("algorithm", "") << "algorithm";
        QTest::newRow("algorithm a number") << sampleJsonWith("algorithm", 256) << "algorithm";
        // Together with the accepted rows, these rows fix the allowed ranges at 6 to 8 digits and
        // a period of 10 to 120 seconds. Any other number, and any text, fraction or object, is
        // refused.
        QTest::newRow("digits 5") << sampleJsonWith("digits", 5) << "digits";
        QTest::newRow("digits 9") << sampleJsonWith("digits", 9) << "digits";
        QTest::newRow("digits negative") << sampleJsonWith("digits", -6) << "digits";
        QTest::newRow("digits as text") << sampleJsonWith("digits", "8") << "digits";
        QTest::newRow("digits with a fraction") << sampleJsonWith("digits", 7.5) << "digits";
        QTest::newRow("digits beyond 64 bits") << sampleJsonWith("digits", 1e300) << "digits";
        // 4294967302 is 2^32 + 6, so reading only the low 32 bits would give a valid 6; the whole
        // value must be refused.
        QTest::newRow("digits beyond 32 bits") << sampleJsonWith("digits", 4294967302) << "digits";
        QTest::newRow("period 0") << sampleJsonWith("period", 0) << "period";
        QTest::newRow("period 9") << sampleJsonWith("period", 9) << "period";
        QTest::newRow("period 121") << sampleJsonWith("period", 121) << "period";
        QTest::newRow("period negative") << sampleJsonWith("period", -30) << "period";
        QTest::newRow("period as text") << sampleJsonWith("period", "60") << "period";
        QTest::newRow("period with a fraction") << sampleJsonWith("period", 30.5) << "period";
        QTest::newRow("period an object")
            << sampleJsonWith("period", nlohmann::json::object()) << "period";
    }

    void readFailureNamesTheKey() {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);

        // readJson must throw FormatError. Any other exception escapes this catch and fails the
        // test, and a normal return reaches QFAIL.
        try {
            (void)readJson(json);
            QFAIL("the record was read");
        } catch (const FormatError& error) {
            // Checked first, so the message printed below can never carry the secret.
            QVERIFY(!error.message().contains(testSecret));
            // The key must appear together with its double quotes. Without them, "id" would be
            // found inside "validUntil" and match the wrong member.
            QVERIFY2(error.message().contains(QLatin1Char('"') + key + QLatin1Char('"')),
                     qPrintable(error.message()));
        }
    }

    void readRejectsNonObjects() {
        // Arrays, null and strings at the top level are refused as records.
        for (const char* text : {"[]", "null", "\"text\""})
            QVERIFY_THROWS_EXCEPTION(FormatError, (void)readJson(text));
    }

    void readsNumbersAndOptionalMembers_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<qint64>("sortOrder");
        QTest::addColumn<bool>("hasIconUrl");
        QTest::addColumn<bool>("hasIcon");

        // sortOrder is optional: missing or null gives 0. A real is truncated toward zero, so 2.9
        // gives 2 and -2.9 gives -2.
        QTest::newRow("sortOrder missing gives 0") << sampleJsonWith("sortOrder", std::nullopt)
                                                   << 0xFF1E88E5u << Q_INT64_C(0) << true << true;
        QTest::newRow("sortOrder null gives 0")
            << sampleJsonWith("sortOrder", nullptr) << 0xFF1E88E5u << Q_INT64_C(0) << true << true;
        QTest::newRow("sortOrder 2.9 truncated")
            << sampleJsonWith("sortOrder", 2.9) << 0xFF1E88E5u << Q_INT64_C(2) << true << true;
        QTest::newRow("sortOrder -2.9 truncated towards zero")
            << sampleJsonWith("sortOrder", -2.9) << 0xFF1E88E5u << Q_INT64_C(-2) << true << true;
        // A colour may be a real, even with a fraction, or a negative number read as its 32-bit
        // pattern. 4280191205.75 and -14776091 (2^32 − 14776091 = 4280191205) both give
        // 0xFF1E88E5.
        QTest::newRow("color as a real")
            << sampleJsonWith("color", 4280191205.0) << 0xFF1E88E5u << Q_INT64_C(3) << true << true;
        QTest::newRow("color real with a fraction") << sampleJsonWith("color", 4280191205.75)
                                                    << 0xFF1E88E5u << Q_INT64_C(3) << true << true;
        QTest::newRow("color as a signed 32-bit value")
            << sampleJsonWith("color", -14776091) << 0xFF1E88E5u << Q_INT64_C(3) << true << true;
        // Both icon members are optional: missing or null means no icon. An unknown member is
        // ignored rather than refused.
        QTest::newRow("icon members missing")
            << sampleJsonWith({{"customIconUrl", std::nullopt}, {"predefinedIcon", std::nullopt}})
            << 0xFF1E88E5u << Q_INT64_C(3) << false << false;
        QTest::newRow("icon members null and an unknown member ignored")
            << sampleJsonWith({{"customIconUrl", nullptr},
                               {"predefinedIcon", nullptr},
                               {"extra", nlohmann::json::object({{"x", 1}})}})
            << 0xFF1E88E5u << Q_INT64_C(3) << false << false;
    }

    void readsNumbersAndOptionalMembers() {
        QFETCH(QByteArray, json);
        QFETCH(quint32, color);
        QFETCH(qint64, sortOrder);
        QFETCH(bool, hasIconUrl);
        QFETCH(bool, hasIcon);

        const AuthCode code = readJson(json);
        QCOMPARE(code.color(), color);
        QCOMPARE(code.sortOrder(), sortOrder);
        QCOMPARE(code.customIconUrl().has_value(), hasIconUrl);
        QCOMPARE(code.predefinedIcon().has_value(), hasIcon);
    }

    void readsCategoryThroughTheRegistry_data() {
        // The member is wrapped in an optional so a row can leave it out entirely; an empty
        // optional erases it.
        QTest::addColumn<std::optional<nlohmann::json>>("category");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");

        // With Work configured as the default label, a missing or null category still gives the
        // label Personal, while the string "default" gives Work. A custom id the registry does not
        // know is kept, with the label Imported.
        QTest::newRow("missing gives the fixed default label")
            << std::optional<nlohmann::json>() << "default"
            << "Personal";
        QTest::newRow("null gives the fixed default label")
            << std::optional<nlohmann::json>(nullptr) << "default"
            << "Personal";
        QTest::newRow("default gives the configured label")
            << std::optional<nlohmann::json>("default") << "default"
            << "Work";
        QTest::newRow("stored custom category")
            << std::optional<nlohmann::json>("custom_7") << "custom_7"
            << "Games";
        QTest::newRow("deleted custom category")
            << std::optional<nlohmann::json>("custom_8") << "custom_8"
            << "Imported";
    }

    void readsCategoryThroughTheRegistry() {
        QFETCH(std::optional<nlohmann::json>, category);
        QFETCH(QString, id);
        QFETCH(QString, label);

        // Rebuilt on every row. The first argument is the default category's label and the second
        // a JSON list of custom categories, whose ids appear in records as "custom_" followed by
        // the id.
        CategoryRegistry::rebuild(QStringLiteral("Work"),
                                  QStringLiteral("[{\"id\":\"7\",\"label\":\"Games\"}]"));
        const AuthCode code = readJson(sampleJsonWith("category", category));
        QCOMPARE(code.category().id(), id);
        QCOMPARE(code.category().label(), label);
    }

    void unresolvableCategoryNamesTheKey() {
        // A registered category whose label is a number makes resolving custom_7 fail, and that
        // failure must name the category key as well.
        CategoryRegistry::rebuild(std::nullopt, QStringLiteral("[{\"id\":\"7\",\"label\":5}]"));
        try {
            (void)readJson(sampleJsonWith("category", "custom_7"));
            QFAIL("the record was read");
        } catch (const FormatError& error) {
            QVERIFY2(error.message().contains(QLatin1String("\"category\"")),
                     qPrintable(error.message()));
        }
    }

    void copyWith_data() {
        QTest::addColumn<AuthCodeChanges>("changes");
        QTest::addColumn<AuthCode>("expected");

        const AuthCode base = sampleCode();
        const DateTime later = DateTime::fromMillisecondsLocal(1705311060000);
        const AuthCodeCategory work = AuthCodeCategory::custom(
            QStringLiteral("9"), QStringLiteral("Work"), MaterialIcons::folder);
        // Builds the sample with only the two icons varied; the constructor without parameters
        // gives the default parameters.
        const auto expected = [&](std::optional<QString> url, std::optional<AuthCodeIcon> icon) {
            return AuthCode(base.id(), base.name(), base.secret(), base.currentCode(),
                            base.validUntil(), base.color(), base.sortOrder(), base.category(),
                            std::move(url), icon);
        };

        // An empty AuthCodeChanges must give a record equal to its source.
        QTest::newRow("nothing given keeps everything") << AuthCodeChanges{} << base;
        const OtpParameters sha512{.algorithm = OtpAlgorithm::sha512, .digits = 8, .period = 60};
        QTest::newRow("parameters replaced")
            << AuthCodeChanges{.parameters = sha512}
            << AuthCode(base.id(), base.name(), base.secret(), base.currentCode(),
                        base.validUntil(), base.color(), base.sortOrder(), base.category(),
                        base.customIconUrl(), base.predefinedIcon(), sha512);
        // A field left out of the changes is kept. cleared<T>() is how a change removes an
        // optional value, which is different from leaving the field out.
        QTest::newRow("icon url not given is kept")
            << AuthCodeChanges{.predefinedIcon = AuthCodeIcon::key}
            << expected(base.customIconUrl(), AuthCodeIcon::key);
        QTest::newRow("icon url given as none is cleared")
            << AuthCodeChanges{.customIconUrl = AuthCodeChanges::cleared<QString>()}
            << expected(std::nullopt, base.predefinedIcon());
        QTest::newRow("icon url replaced")
            << AuthCodeChanges{.customIconUrl = QStringLiteral("https://example.org/a.png")}
            << expected(QStringLiteral("https://example.org/a.png"), base.predefinedIcon());
        QTest::newRow("predefined icon given as none is cleared")
            << AuthCodeChanges{.predefinedIcon = AuthCodeChanges::cleared<AuthCodeIcon>()}
            << expected(base.customIconUrl(), std::nullopt);
        // id cannot be changed here; it stays base.id() in the expected record.
        QTest::newRow("every plain field replaced")
            << AuthCodeChanges{.name = QStringLiteral("Renamed"),
                               .secret = QStringLiteral("GEZDGNBVGY3TQOJQ"),
                               .currentCode = QStringLiteral("654321"),
                               .validUntil = later,
                               .color = 0xFF000000u,
                               .sortOrder = 9,
                               .category = work}
            << AuthCode(base.id(), QStringLiteral("Renamed"), QStringLiteral("GEZDGNBVGY3TQOJQ"),
                        QStringLiteral("654321"), later, 0xFF000000u, 9, work, base.customIconUrl(),
                        base.predefinedIcon());
    }

    void refusesParametersOutOfRange_data() {
        QTest::addColumn<OtpParameters>("parameters");

        QTest::newRow("5 digits") << OtpParameters{.digits = 5};
        QTest::newRow("9 digits") << OtpParameters{.digits = 9};
        QTest::newRow("period 9") << OtpParameters{.period = 9};
        QTest::newRow("period 121") << OtpParameters{.period = 121};
        QTest::newRow("period 0") << OtpParameters{.period = 0};
    }

    void refusesParametersOutOfRange() {
        // Such a record could be stored but never read back, which would lock the store.
        QFETCH(OtpParameters, parameters);
        const AuthCode base = sampleCode();
        // Both copyWith and the full constructor must apply the range check.
        QVERIFY_THROWS_EXCEPTION(InvalidArgumentError,
                                 (void)base.copyWith({.parameters = parameters}));
        QVERIFY_THROWS_EXCEPTION(
            InvalidArgumentError,
            (void)AuthCode(base.id(), base.name(), base.secret(), base.currentCode(),
                           base.validUntil(), base.color(), base.sortOrder(), base.category(),
                           base.customIconUrl(), base.predefinedIcon(), parameters));
    }

    void codeFollowsTheParameters_data() {
        QTest::addColumn<OtpParameters>("parameters");
        QTest::addColumn<qint64>("nowMs");
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("validUntilMs");

        // RFC 6238 appendix B for SHA-256 at 30 s; the other codes of the same seed from oathtool.
        QTest::newRow("defaults") << OtpParameters{} << qint64(59999) << "599872" << qint64(60000);
        QTest::newRow("SHA256, 8 digits, 30 s")
            << OtpParameters{.algorithm = OtpAlgorithm::sha256, .digits = 8} << qint64(59999)
            << "46119246" << qint64(60000);
        // With a 60 s period, 59999 ms still falls in step 0, so the code differs from the 30 s
        // row (step 1), while validUntil is again 60000.
        QTest::newRow("SHA256, 8 digits, 60 s, code of step 0")
            << OtpParameters{.algorithm = OtpAlgorithm::sha256, .digits = 8, .period = 60}
            << qint64(59999) << "18920136" << qint64(60000);
        // 1111111109000 ms is step floor(1111111109 / 60) = 18518518, and that step ends at
        // 18518519 × 60 s = 1111111140000 ms.
        QTest::newRow("SHA256, 8 digits, 60 s, valid to the minute")
            << OtpParameters{.algorithm = OtpAlgorithm::sha256, .digits = 8, .period = 60}
            << qint64(1111111109000) << "40857319" << qint64(1111111140000);
    }

    void codeFollowsTheParameters() {
        QFETCH(OtpParameters, parameters);
        QFETCH(qint64, nowMs);
        QFETCH(QString, code);
        QFETCH(qint64, validUntilMs);

        // The 32-byte RFC seed, so the SHA-256 rows match the appendix.
        const QString secret = Base32::encode("12345678901234567890123456789012");
        const AuthCode account =
            sampleCode().copyWith({.secret = secret, .parameters = parameters});
        // withCodeAt takes the time in milliseconds and returns a new record. It must change only
        // currentCode and validUntil, and validUntil stays local rather than UTC.
        const AuthCode refreshed = account.withCodeAt(nowMs);
        QCOMPARE(refreshed.currentCode(), code);
        QCOMPARE(refreshed.validUntil().toMilliseconds(), validUntilMs);
        QVERIFY(!refreshed.validUntil().isUtc());
        QVERIFY(refreshed.parameters() == parameters);
        QVERIFY(refreshed ==
                account.copyWith({.currentCode = code, .validUntil = refreshed.validUntil()}));
    }

    void codeOfABadSecretThrows() {
        // A secret that is not valid base32 makes code generation throw FormatError.
        QVERIFY_THROWS_EXCEPTION(
            FormatError,
            (void)sampleCode().copyWith({.secret = QStringLiteral("not base32!")}).withCodeAt(0));
    }

    void copyWith() {
        QFETCH(AuthCodeChanges, changes);
        QFETCH(AuthCode, expected);

        const AuthCode original = sampleCode();
        // The original is compared with a fresh sample afterwards, to show that copyWith leaves
        // its source unchanged.
        const AuthCode copy = original.copyWith(changes);
        QVERIFY(copy == expected);
        // Labels are compared separately because equality looks only at the category id.
        QCOMPARE(copy.category().label(), expected.category().label());
        QVERIFY(original == sampleCode());
    }

    void equalityAndHash_data() {
        QTest::addColumn<AuthCode>("other");
        QTest::addColumn<bool>("equal");

        const AuthCode base = sampleCode();
        const auto withId = [&](const QString& id) {
            return AuthCode(id, base.name(), base.secret(), base.currentCode(), base.validUntil(),
                            base.color(), base.sortOrder(), base.category(), base.customIconUrl(),
                            base.predefinedIcon());
        };
        QTest::newRow("separately built, same fields") << sampleCode() << true;
        // Equality uses the category id alone, so a different label still compares equal.
        QTest::newRow("same category id, other label")
            << base.copyWith({.category = AuthCodeCategory::withLabel(QStringLiteral("Work"))})
            << true;
        QTest::newRow("other id") << withId(QStringLiteral("1")) << false;
        QTest::newRow("other name") << base.copyWith({.name = QStringLiteral("x")}) << false;
        QTest::newRow("other secret") << base.copyWith({.secret = QStringLiteral("x")}) << false;
        QTest::newRow("other code")
            << base.copyWith({.currentCode = QStringLiteral("000000")}) << false;
        // The same instant held as UTC is a different value, so the time's zone form takes part in
        // equality.
        QTest::newRow("same instant as utc")
            << base.copyWith({.validUntil = base.validUntil().toUtc()}) << false;
        QTest::newRow("other color") << base.copyWith({.color = 0xFF1E88E4u}) << false;
        QTest::newRow("other sort order") << base.copyWith({.sortOrder = 4}) << false;
        QTest::newRow("other category")
            << base.copyWith({.category = AuthCodeCategory::custom(QStringLiteral("1"),
                                                                   QStringLiteral("Personal"),
                                                                   MaterialIcons::personOutline)})
            << false;
        QTest::newRow("icon url absent")
            << base.copyWith({.customIconUrl = AuthCodeChanges::cleared<QString>()}) << false;
        // An empty URL is a present value and differs from having no URL.
        QTest::newRow("empty icon url differs from absent")
            << base.copyWith({.customIconUrl = AuthCodeChanges::cleared<QString>()})
                   .copyWith({.customIconUrl = QString()})
            << false;
        QTest::newRow("other predefined icon")
            << base.copyWith({.predefinedIcon = AuthCodeIcon::key}) << false;
        QTest::newRow("other algorithm")
            << base.copyWith({.parameters = OtpParameters{.algorithm = OtpAlgorithm::sha256}})
            << false;
        QTest::newRow("other digits")
            << base.copyWith({.parameters = OtpParameters{.digits = 7}}) << false;
        QTest::newRow("other period")
            << base.copyWith({.parameters = OtpParameters{.period = 60}}) << false;
        // Default parameters given explicitly must equal the implied ones.
        QTest::newRow("defaults given explicitly")
            << base.copyWith({.parameters = OtpParameters{}}) << true;
    }

    void equalityAndHash() {
        QFETCH(AuthCode, other);
        QFETCH(bool, equal);

        const AuthCode base = sampleCode();
        QCOMPARE(base == other, equal);
        QCOMPARE(other == base, equal);
        // Equal records must hash alike with seed 17. For these particular rows, unequal records
        // are also required to hash differently.
        if (equal)
            QCOMPARE(qHash(base, 17), qHash(other, 17));
        else
            QVERIFY(qHash(base, 17) != qHash(other, 17));
    }

    // A new code keeps sharing what the user entered with the record it came from; the two still
    // differ, and the original keeps its code.
    void aRefreshedRecordDiffersFromItsOriginal() {
        const AuthCode base = sampleCode();
        const AuthCode newCode = base.copyWith({.currentCode = QStringLiteral("000000")});
        const AuthCode newExpiry =
            base.copyWith({.validUntil = DateTime::fromMillisecondsLocal(0)});
        QVERIFY(!(newCode == base));
        QVERIFY(!(newExpiry == base));
        QVERIFY(base == sampleCode());
        QCOMPARE(newCode.name(), base.name());
        // The changed record keeps every other field, validUntil included.
        QCOMPARE(newCode.validUntil(), base.validUntil());
    }

    void toStringShowsEverythingButTheSecret() {
        // A name containing %1 checks that the text is built without treating the name as a format
        // placeholder.
        const QString text = sampleCode().copyWith({.name = QStringLiteral("50%1 off")}).toString();
        QVERIFY(!text.contains(testSecret));
        // The secret is left out, the colour is shown in lower-case hex, and the category and icon
        // appear by their names.
        QVERIFY2(text == QStringLiteral(
                             "AuthCode(id: 1700000000000, name: 50%1 off, currentCode: 123456, "
                             "validUntil: 2024-01-15T10:30:30.000, color: 0xff1e88e5, "
                             "sortOrder: 3, category: AuthCodeCategory(id: default, "
                             "label: Personal), customIconUrl: https://example.com/icon.png, "
                             "predefinedIcon: AuthCodeIcon.creditCard)"),
                 "diagnostic text differs");
        QVERIFY(sampleCode()
                    .copyWith({.customIconUrl = AuthCodeChanges::cleared<QString>(),
                               .predefinedIcon = AuthCodeChanges::cleared<AuthCodeIcon>()})
                    .toString()
                    .endsWith(QStringLiteral("customIconUrl: null, predefinedIcon: null)")));
        // Parameters are appended to the text only when they differ from the defaults, as in the
        // JSON form.
        QVERIFY(sampleCode()
                    .copyWith({.parameters = OtpParameters{.algorithm = OtpAlgorithm::sha256,
                                                           .digits = 8,
                                                           .period = 60}})
                    .toString()
                    .endsWith(QStringLiteral("predefinedIcon: AuthCodeIcon.creditCard, "
                                             "algorithm: SHA256, digits: 8, period: 60)")));
    }

    void icons_data() {
        QTest::addColumn<AuthCodeIcon>("icon");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("codePoint");

        // Each row pins an icon's name, label and glyph code point.
        QTest::newRow("key") << AuthCodeIcon::key << "key"
                             << "Key" << 0xE73C;
        QTest::newRow("lock") << AuthCodeIcon::lock << "lock"
                              << "Lock" << 0xE897;
        QTest::newRow("shield") << AuthCodeIcon::shield << "shield"
                                << "Shield" << 0xE9E0;
        QTest::newRow("security") << AuthCodeIcon::security << "security"
                                  << "Security" << 0xE32A;
        QTest::newRow("fingerprint") << AuthCodeIcon::fingerprint << "fingerprint"
                                     << "Fingerprint" << 0xE90D;
        QTest::newRow("password") << AuthCodeIcon::password << "password"
                                  << "Password" << 0xF042;
        QTest::newRow("person") << AuthCodeIcon::person << "person"
                                << "Person" << 0xE7FD;
        QTest::newRow("email") << AuthCodeIcon::email << "email"
                               << "Email" << 0xE0BE;
        QTest::newRow("work") << AuthCodeIcon::work << "work"
                              << "Work" << 0xE8F9;
        QTest::newRow("phone") << AuthCodeIcon::phone << "phone"
                               << "Phone" << 0xE0CD;
        QTest::newRow("creditCard") << AuthCodeIcon::creditCard << "creditCard"
                                    << "Credit card" << 0xE870;
        QTest::newRow("shopping") << AuthCodeIcon::shopping << "shopping"
                                  << "Shopping" << 0xE8CC;
        QTest::newRow("game") << AuthCodeIcon::game << "game"
                              << "Game" << 0xEA28;
        QTest::newRow("cloud") << AuthCodeIcon::cloud << "cloud"
                               << "Cloud" << 0xE2BD;
        QTest::newRow("web") << AuthCodeIcon::web << "web"
                             << "Web" << 0xE894;
        QTest::newRow("social") << AuthCodeIcon::social << "social"
                                << "Social" << 0xE7EF;
        QTest::newRow("custom") << AuthCodeIcon::custom << "custom"
                                << "Custom" << 0xE429;
    }

    void icons() {
        QFETCH(AuthCodeIcon, icon);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(int, codePoint);

        QCOMPARE(authCodeIconName(icon), name);
        QCOMPARE(authCodeIconFromName(name), std::optional<AuthCodeIcon>(icon));
        QCOMPARE(authCodeIconLabel(icon), label);
        QCOMPARE(authCodeIconGlyph(icon), (IconGlyph{codePoint}));
        // The table rows are in declaration order.
        QCOMPARE(allAuthCodeIcons().indexOf(icon), static_cast<int>(icon));
    }

    void iconNamesMatchExactly() {
        // There are 17 icons, and name lookup is exact: other letter case, spaces or an empty name
        // give no icon.
        QCOMPARE(allAuthCodeIcons().size(), 17);
        for (const char* name : {"creditcard", "CreditCard", "Key", "credit card", ""})
            QVERIFY2(!authCodeIconFromName(QString::fromLatin1(name)), name);
    }
};

// Nothing here needs a GUI, so the test runs with only a QCoreApplication.
QTEST_GUILESS_MAIN(AuthCodeTest)
#include "auth_code_test.moc"
