/*
 * Tests the backup service end to end: building the plaintext payload from accounts and stored
 * categories, naming backup files, writing an encrypted file and reading it back, and importing
 * with a category merge. Each test gets a fresh StorageFixture from init(), which owns the
 * preference store, the BackupFile service and the category store; the static CategoryRegistry is
 * reset around it, because it outlives any one fixture. Import is always driven as read() followed
 * by mergeImported(), the same order the services use. Log lines are captured and compared word
 * for word, then scanned so that no password or secret ever appears in them or in error texts.
 */
#include "domain/app_error.h"
#include "domain/category_registry.h"
#include "log_capture.h"
#include "services/auth_code_category_cache.h"
#include "services/backup_error.h"
#include "storage_fixture.h"
#include "test_accounts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace TestAccounts;
using Json = nlohmann::ordered_json;
using Kind = BackupError::Kind;

namespace {

// Used both to encrypt test envelopes and to decrypt them, so every import in this file succeeds
// unless a row deliberately changes the key or the bytes.
const QString password = QStringLiteral("correct horse");
const QString categoriesKey = QString::fromLatin1(CategoryStore::customCategoriesKey);
const QString labelKey = QString::fromLatin1(CategoryStore::defaultCategoryLabelKey);
// Marker meaning "nothing stored" in data rows: store() skips it, and expected values use it where
// a key must stay unset.
const QString absent = StorageFixture::absent;
// Starting value for a caught error text, so a call that throws nothing is compared as this text
// rather than an empty string.
const QString noError = QStringLiteral("<no error>");

// A fixed IV makes every envelope of a test the same on each run.
const EncryptionService fixedIv([](int count) { return QByteArray(count, '\x5a'); });

// Serialises accounts exactly as the fixture writes them, so expected payload strings match byte
// for byte.
QString accountsJson(const QList<AuthCode>& codes) {
    return QString::fromUtf8(StorageFixture::jsonOf(codes));
}

// The stored record of an account with one member replaced.
Json recordWith(const AuthCode& code, const char* key, const Json& value) {
    // Starts from the account's own record so only the one replaced member differs; used to plant
    // unknown categories and invalid members.
    Json record = code.toJson();
    record[key] = value;
    return record;
}

// Writes the preference only for real values, so a row holding the absent marker leaves the key
// unset rather than stored as that text.
void store(PreferenceStore& preferences, const QString& key, const QString& value) {
    if (value != absent)
        preferences.setString(key, value);
}

// Because fixedIv fills the IV with one fixed byte, the same plaintext always yields the same
// envelope, so byte counts in the expected log lines are stable between runs.
QByteArray envelopeOf(const QString& plaintext, const QString& key = password) {
    return fixedIv.encrypt(plaintext, key).toUtf8();
}

// Base64 of a buffer of the given length, used to build envelopes whose IV or ciphertext has a
// chosen size regardless of content.
QString base64Of(int size) {
    return QString::fromLatin1(QByteArray(size, '\x11').toBase64());
}

// Nothing secret may show in what the user or the log gets to see.
bool leaksNothing(const QStringList& texts) {
    // Each text is checked for the test password, the shared test secret and the password-like
    // word planted in import payloads; one hit fails the check.
    for (const QString& text : texts) {
        if (text.contains(password) || text.contains(secret) ||
            text.contains(QStringLiteral("hunter2")))
            return false;
    }
    return true;
}

} // namespace

// Qt Test class: private slots run as tests, and each one with a _data twin runs once per row
// added there.
class BackupTest : public QObject {
    Q_OBJECT

private slots:
    // The registry is cleared before the fixture is built so the new fixture starts from no
    // registered categories; QVERIFY stops this test if the fixture could not set itself up.
    void init() {
        CategoryRegistry::reset();
        _fixture.emplace();
        QVERIFY(_fixture->isValid());
    }
    // The fixture is dropped first, then the registry cleared, so no test sees categories
    // registered by the one before it.
    void cleanup() {
        _fixture.reset();
        CategoryRegistry::reset();
    }

    void payloadHoldsAccountsThenStoredCategories_data();
    void payloadHoldsAccountsThenStoredCategories();
    void backupFileName_data();
    void backupFileName();
    void exportWritesFileThatImportsOnAnotherStore();
    void exportFailures_data();
    void exportFailures();
    void readingChangesNothing_data();
    void readingChangesNothing();
    void importMerges_data();
    void importMerges();
    void importFailures_data();
    void importFailures();

private:
    PreferenceStore& preferences() { return _fixture->preferences(); }
    BackupFile& backup() { return _fixture->backup(); }
    // An import's part in the services: the file is read, then its categories are merged.
    QList<AuthCode> readAndMerge(const QString& usedPassword, const QByteArray& bytes) {
        // If read() throws, mergeImported() is never reached, which is why a failed import must
        // leave the stored categories untouched.
        const BackupContents contents = backup().read(usedPassword, bytes);
        _fixture->categories().mergeImported(contents);
        return contents.codes;
    }

    // Held in an optional so init() and cleanup() can build and destroy it per test, and the
    // export test can replace it midway to act as a second installation.
    std::optional<StorageFixture> _fixture;
};

void BackupTest::payloadHoldsAccountsThenStoredCategories_data() {
    // Values stored before the payload is built; absent means the key is never written.
    QTest::addColumn<QString>("customCategories");
    QTest::addColumn<QString>("defaultLabel");
    // The JSON expected after the codes member, or absent when the payload must have no categories
    // member at all.
    QTest::addColumn<QString>("expectedCategories");

    const QString work = QStringLiteral(R"([{"id":"w","label":"Work","icon":"57344"}])");
    QTest::newRow("nothing stored") << absent << absent << absent;
    // A default label alone is not enough: with no custom category list stored, the payload gets
    // no categories member.
    QTest::newRow("label without custom categories is not exported")
        << absent << QStringLiteral("Home") << absent;
    QTest::newRow("custom categories kept as stored") << work << absent << work;
    // When a label is stored, a default entry with is_default true and a numeric icon is appended
    // after the stored custom categories.
    QTest::newRow("default entry follows the custom categories")
        << work << QStringLiteral("Home")
        << QStringLiteral(
               R"([{"id":"w","label":"Work","icon":"57344"},{"id":"default","label":"Home","is_default":true,"icon":59389}])");
    QTest::newRow("empty list with label holds only the default entry")
        << QStringLiteral("[]") << QStringLiteral("Home")
        << QStringLiteral(R"([{"id":"default","label":"Home","is_default":true,"icon":59389}])");
    // An empty stored list is still exported as a list, but nothing is appended to it without a
    // label.
    QTest::newRow("empty list without label stays empty")
        << QStringLiteral("[]") << absent << QStringLiteral("[]");
    // Member order of stored entries is kept, not sorted.
    QTest::newRow("stored member order kept")
        << QStringLiteral(R"([{"label":"Z","id":"z","extra":[1,2]}])") << absent
        << QStringLiteral(R"([{"label":"Z","id":"z","extra":[1,2]}])");
}

void BackupTest::payloadHoldsAccountsThenStoredCategories() {
    QFETCH(QString, customCategories);
    QFETCH(QString, defaultLabel);
    QFETCH(QString, expectedCategories);
    store(preferences(), categoriesKey, customCategories);
    store(preferences(), labelKey, defaultLabel);
    const QList<AuthCode> codes = accounts({QStringLiteral("a"), QStringLiteral("b")});

    // Expected text is assembled as codes first, then categories only when the row expects them,
    // ending with the closing brace; member order matters because the comparison is on whole
    // strings.
    QString expected = QStringLiteral(R"({"codes":)") + accountsJson(codes);
    if (expectedCategories != absent)
        expected += QStringLiteral(R"(,"categories":)") + expectedCategories;
    expected += u'}';
    // The payload holds secrets: compared without printing.
    QVERIFY(backup().payload(codes) == expected);
}

void BackupTest::backupFileName_data() {
    QTest::addColumn<QDateTime>("localTime");
    QTest::addColumn<int>("microseconds");
    QTest::addColumn<QString>("expected");

    // One fixed local time shared by the first two rows, so only the microseconds column changes
    // between them.
    const QDateTime time(QDate(2024, 5, 1), QTime(13, 45, 30, 123));
    QTest::newRow("milliseconds only")
        << time << 0 << QStringLiteral("tamsel_backup_2024-05-01T13-45-30.123.tmsl");
    // Microseconds are appended as three more digits after the milliseconds, so 123 ms and 456 µs
    // give the fraction .123456.
    QTest::newRow("microseconds appended")
        << time << 456 << QStringLiteral("tamsel_backup_2024-05-01T13-45-30.123456.tmsl");
    // Every field is padded to its full width: a three-digit year gains a leading zero, and 6 ms
    // with 7 µs give the fraction .006007.
    QTest::newRow("small fields zero-padded")
        << QDateTime(QDate(987, 1, 2), QTime(3, 4, 5, 6)) << 7
        << QStringLiteral("tamsel_backup_0987-01-02T03-04-05.006007.tmsl");
}

void BackupTest::backupFileName() {
    QFETCH(QDateTime, localTime);
    QFETCH(int, microseconds);
    QFETCH(QString, expected);
    // The name is built only from the given time and microseconds, so no clock is read and each
    // row is deterministic.
    QCOMPARE(BackupFile::fileName(localTime, microseconds), expected);
}

void BackupTest::exportWritesFileThatImportsOnAnotherStore() {
    // One custom category and a label are stored so the exported payload holds both, and the
    // second installation can show they were restored.
    store(preferences(), categoriesKey,
          QStringLiteral(R"([{"id":"w","label":"Work","icon":"1"}])"));
    store(preferences(), labelKey, QStringLiteral("Home"));
    // The category cache is filled from the stored categories before an account refers to the
    // custom category in the next statement.
    AuthCodeCategoryCache::updateCache(_fixture->categories());
    const QList<AuthCode> codes = {
        account(QStringLiteral("a")),
        account(QStringLiteral("b"))
            .copyWith(AuthCodeChanges{.category =
                                          AuthCodeCategory::fromJson(QStringLiteral("custom_w"))})};
    // The temporary folder is deleted when the test ends, so the written file never outlives it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.tmsl"));

    LogCapture logs;
    const QVariantMap result = backup().write(codes, password, path);
    // A successful export logs nothing at all.
    QCOMPARE(logs.take(), QStringList());
    QCOMPARE(result.value(QStringLiteral("filePath")).toString(), path);
    // The returned map reports the path, marks the file as already saved and carries the encrypted
    // text that was written.
    QCOMPARE(result.value(QStringLiteral("alreadySaved")), QVariant(true));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The bytes on disk must equal the encryptedData the map returns, encoded as UTF-8.
    QCOMPARE(written, result.value(QStringLiteral("encryptedData")).toString().toUtf8());
    // The file must hold exactly the envelope: no trailing newline and no UTF-8 byte order mark
    // before it.
    QVERIFY(!written.endsWith('\n'));
    QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
    // Decrypted with a separate EncryptionService instance, showing that the file opens with the
    // password alone and holds the same payload that payload() builds.
    QVERIFY(EncryptionService().decrypt(QString::fromUtf8(written), password) ==
            backup().payload(codes));

    // Another installation: nothing stored, registry empty.
    _fixture.emplace();
    // Cleared after the new fixture is built, so the import starts with neither stored nor
    // registered categories.
    CategoryRegistry::reset();
    const QList<AuthCode> imported = readAndMerge(password, written);
    // Accounts, including the one assigned to the custom category, come back equal to those
    // exported.
    QVERIFY(imported == codes);
    // The merge writes the custom category list exactly as it was stored before export, and the
    // default entry restores the label both in storage and in the registry.
    QCOMPARE(_fixture->stored(categoriesKey),
             QStringLiteral(R"([{"id":"w","label":"Work","icon":"1"}])"));
    QCOMPARE(_fixture->stored(labelKey), QStringLiteral("Home"));
    QCOMPARE(CategoryRegistry::defaultLabel(), QStringLiteral("Home"));
    // Lines logged by the import must not hold the password or any secret.
    QVERIFY(leaksNothing(logs.take()));
}

// What ends up at the chosen path when the export writes its file.
enum class Disk { Works, Full, KeepsOtherBackup, KeepsTruncatedFile };
// Both enums are used as test data columns, which QTest::addColumn and QFETCH accept only for
// types declared to Qt's meta-type system.
Q_DECLARE_METATYPE(Disk)
Q_DECLARE_METATYPE(BackupError::Kind)

void BackupTest::exportFailures_data() {
    QTest::addColumn<QString>("customCategories");
    QTest::addColumn<bool>("pathChosen");
    QTest::addColumn<Disk>("disk");
    QTest::addColumn<QString>("expectedError");
    // True when the export leaves a file at the path even though it reports a failure.
    QTest::addColumn<bool>("fileLeft");

    // One message covers both ways verification can fail: the file reopens to other data, or it
    // does not reopen at all.
    const QString unverified =
        QStringLiteral("Exception: The backup file read back does not hold the exported data");
    // No path means the save dialog was cancelled; nothing is written and the export fails with
    // its own message.
    QTest::newRow("save dialog cancelled")
        << absent << false << Disk::Works << QStringLiteral("Exception: Export cancelled") << false;
    // When a label is set the exporter appends the default entry to the stored value; a stored
    // object instead of an array makes that append fail inside the JSON library, and its message
    // is passed on.
    QTest::newRow("stored categories not an array while a label is set")
        << QStringLiteral(R"({"id":"w"})") << true << Disk::Works
        << QStringLiteral("TypeError: [json.exception.type_error.308] cannot use push_back() with "
                          "object")
        << false;
    // Stored categories that do not parse fail the export before any file is written.
    QTest::newRow("stored categories not JSON")
        << QStringLiteral("[oops") << true << Disk::Works
        << QStringLiteral("FormatException: Unexpected character at offset 1") << false;
    QTest::newRow("write fails") << absent << true << Disk::Full
                                 << QStringLiteral("Exception: Cannot write: the disk is full")
                                 << false;
    QTest::newRow("file read back opens to other data")
        << absent << true << Disk::KeepsOtherBackup << unverified << true;
    QTest::newRow("file read back does not open")
        << absent << true << Disk::KeepsTruncatedFile << unverified << true;
}

void BackupTest::exportFailures() {
    QFETCH(QString, customCategories);
    QFETCH(bool, pathChosen);
    QFETCH(Disk, disk);
    QFETCH(QString, expectedError);
    QFETCH(bool, fileLeft);
    store(preferences(), categoriesKey, customCategories);
    store(preferences(), labelKey, QStringLiteral("Home"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.tmsl"));
    // Replaces how the service puts bytes on disk, so each row can simulate a working disk, a
    // failing write, or a file that differs from what was handed over.
    backup().setFileWriter([disk](const QString& target, const QByteArray& bytes) {
        switch (disk) {
        case Disk::Works:
            // The normal writer, so the error comes from building the payload, not from the disk.
            return AtomicFileWriter::write(target, bytes);
        case Disk::Full:
            throw AppError(QStringLiteral("Cannot write: the disk is full"));
        case Disk::KeepsOtherBackup:
            // A valid envelope of an empty backup, encrypted with the same password: it opens, but
            // not to the exported data.
            return AtomicFileWriter::write(target, envelopeOf(QStringLiteral("{\"codes\":[]}")));
        case Disk::KeepsTruncatedFile:
            // Only the first half of the envelope reaches the file, so reading it back cannot
            // decrypt it.
            return AtomicFileWriter::write(target, bytes.left(bytes.size() / 2));
        }
    });

    LogCapture logs;
    QString error = noError;
    try {
        // An empty optional path stands for the cancelled save dialog.
        backup().write(accounts({QStringLiteral("a")}), password,
                       pathChosen ? std::optional(path) : std::nullopt);
    } catch (const AppError& failure) {
        error = failure.text();
    }
    // The caught text includes its kind prefix, such as Exception: or TypeError:, and rows compare
    // against it whole.
    QCOMPARE(error, expectedError);
    const QStringList lines = logs.take();
    // Every failure logs exactly one line: a fixed prefix followed by the same text the caller
    // sees.
    QCOMPARE(lines, QStringList{QStringLiteral("Error exporting codes: ") + expectedError});
    QVERIFY(leaksNothing(lines));
    // Failures caught before the write leave nothing behind; failures found on read-back leave the
    // written file in place.
    QCOMPARE(QFile::exists(path), fileLeft);
}

void BackupTest::readingChangesNothing_data() {
    QTest::addColumn<QString>("plaintext");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<bool>("expectedCategoryList");
    QTest::addColumn<QStringList>("expectedCategoryIds");
    // The default label the file carries, or absent when it carries none.
    QTest::addColumn<QString>("expectedLabel");

    // A single account pointing at a custom category that is not stored, so reading alone would
    // show whether it creates that category.
    Json records = Json::array();
    records.push_back(recordWith(account(QStringLiteral("a")), "category", "custom_zz"));
    const QString codes = QString::fromStdString(records.dump());
    // Template of the current form: %1 takes the codes array, %2 the category entries inside the
    // brackets.
    const QString current = QStringLiteral(R"({"codes":%1,"categories":[%2]})");

    QTest::newRow("categories and the default entry's label")
        << current.arg(
               codes,
               QStringLiteral(
                   R"({"id":"w","label":"Work"},{"id":"default","label":"Home","is_default":true})"))
        << QStringList{QStringLiteral("a")} << true << QStringList{QStringLiteral("w")}
        << QStringLiteral("Home");
    // Entries with no id and non-objects such as 5 are dropped; a string "true" does not mark the
    // default, so d stays a custom category; the numeric id 7 is kept; a default entry with an
    // empty label yields no label.
    QTest::newRow("entries without an id left out, only a boolean marks the default")
        << current.arg(
               codes,
               QStringLiteral(
                   R"({"label":"No id"},5,{"id":"d","is_default":"true"},{"id":7},{"id":"default","label":"","is_default":true})"))
        << QStringList{QStringLiteral("a")} << true
        << QStringList{QStringLiteral("d"), QStringLiteral("7")} << absent;
    // An empty %2 gives "categories":[], which counts as a list that is present but empty.
    QTest::newRow("an empty list is still a list")
        << current.arg(codes, QString()) << QStringList{QStringLiteral("a")} << true
        << QStringList() << absent;
    // A bare array of codes is the legacy form, which carries no category list and no label.
    QTest::newRow("legacy form has no category list")
        << codes << QStringList{QStringLiteral("a")} << false << QStringList() << absent;
}

// Reading tells what the file holds; only the merge that follows it stores anything.
void BackupTest::readingChangesNothing() {
    QFETCH(QString, plaintext);
    QFETCH(QStringList, expectedIds);
    QFETCH(bool, expectedCategoryList);
    QFETCH(QStringList, expectedCategoryIds);
    QFETCH(QString, expectedLabel);
    // Stored state that the read must leave alone: one custom category and the label Mine.
    const QString storedCategories = QStringLiteral(R"([{"id":"h","label":"Home"}])");
    store(preferences(), categoriesKey, storedCategories);
    store(preferences(), labelKey, QStringLiteral("Mine"));
    AuthCodeCategoryCache::updateCache(_fixture->categories());
    // Counts every changed signal the preference store emits, so any write during the read is
    // caught.
    QSignalSpy writes(&preferences(), &PreferenceStore::changed);

    const BackupContents contents = backup().read(password, envelopeOf(plaintext));

    QCOMPARE(idsOf(contents.codes), expectedIds);
    QCOMPARE(contents.categories.has_value(), expectedCategoryList);
    QStringList categoryIds;
    for (const Json& entry : contents.categories.value_or(std::vector<Json>{}))
        categoryIds.append(QString::fromStdString(entry.at("id").dump()).remove(u'"'));
    QCOMPARE(categoryIds, expectedCategoryIds);
    QCOMPARE(contents.defaultLabel.value_or(absent), expectedLabel);
    // No store writes and unchanged values show that reading only reports what the file holds.
    QCOMPARE(writes.count(), 0);
    QCOMPARE(_fixture->stored(categoriesKey), storedCategories);
    QCOMPARE(_fixture->stored(labelKey), QStringLiteral("Mine"));
    // The registry still holds just the one stored category, not the custom_zz one the account
    // refers to.
    QCOMPARE(CategoryRegistry::size(), 1);
    QCOMPARE(CategoryRegistry::defaultLabel(), QStringLiteral("Mine"));
}

// Each row sets the stored state, the plaintext to import, and what must be stored and logged
// after the merge.
void BackupTest::importMerges_data() {
    QTest::addColumn<QString>("storedCategories");
    QTest::addColumn<QString>("storedLabel");
    QTest::addColumn<QString>("plaintext");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<QString>("expectedCategories");
    QTest::addColumn<QString>("expectedLabel");
    // Log lines after the two that every successful decryption writes first.
    QTest::addColumn<QStringList>("expectedLogs");

    const QList<AuthCode> ab = accounts({QStringLiteral("a"), QStringLiteral("b")});
    const QStringList abIds = {QStringLiteral("a"), QStringLiteral("b")};
    const QString work = QStringLiteral(R"({"id":"w","label":"Work","icon":"1"})");
    const QString current = QStringLiteral(R"({"codes":%1,"categories":[%2]})");

    // Current form: an object whose codes and categories are both merged, with one imported
    // category and a cache refresh logged.
    QTest::newRow("current form") << absent << absent << current.arg(accountsJson(ab), work)
                                  << abIds << QStringLiteral("[%1]").arg(work) << absent
                                  << QStringList{
                                         "JSON parsing successful, format: object",
                                         "Processing new format (Map)",
                                         "Parsed 2 codes from Map format", "Imported categories: 1",
                                         "AuthCodeCategory cache updated with 1 categories"};
    // Legacy form: codes are read from the array and the cache is refreshed with no categories.
    QTest::newRow("legacy form") << absent << absent << accountsJson(ab) << abIds << absent
                                 << absent
                                 << QStringList{"JSON parsing successful, format: array",
                                                "Processing legacy format (List with 2 items)",
                                                "Parsed 2 codes from legacy format",
                                                "AuthCodeCategory cache updated with 0 categories"};
    // A codes member that is not an array yields no accounts and a warning, but the categories in
    // the same file are still merged.
    QTest::newRow("codes not an array still merges categories")
        << absent << absent << current.arg(QStringLiteral(R"({"a":1})"), work) << QStringList()
        << QStringLiteral("[%1]").arg(work) << absent
        << QStringList{"JSON parsing successful, format: object", "Processing new format (Map)",
                       "Warning: \"codes\" key exists but is not a List: object",
                       "Imported categories: 1",
                       "AuthCodeCategory cache updated with 1 categories"};
    // An imported category whose id is already stored replaces that entry in its place; ids not
    // yet stored are appended, so x, y, n gives three categories.
    QTest::newRow("replaced category keeps its place, new one appended")
        << QStringLiteral(R"([{"id":"x","label":"X","icon":"1"},{"id":"y","label":"Y"}])") << absent
        << current.arg(
               QStringLiteral("[]"),
               QStringLiteral(
                   R"({"id":"n","label":"N"},{"id":"x","label":"X2","icon":"2","customIconUrl":"x.test/i.png"})"))
        << QStringList()
        << QStringLiteral(
               R"([{"id":"x","label":"X2","icon":"2","customIconUrl":"x.test/i.png"},{"id":"y","label":"Y"},{"id":"n","label":"N"}])")
        << absent
        << QStringList{"JSON parsing successful, format: object", "Processing new format (Map)",
                       "Parsed 0 codes from Map format", "Imported categories: 3",
                       "AuthCodeCategory cache updated with 3 categories"};
    // The default entry sets the stored label to its own and is not kept as a custom category, so
    // the stored list stays empty.
    QTest::newRow("default entry sets the label and is no custom category")
        << absent << QStringLiteral("Mine")
        << current.arg(
               QStringLiteral("[]"),
               QStringLiteral(R"({"id":"default","label":"Home","is_default":true,"icon":59389})"))
        << QStringList() << QStringLiteral("[]") << QStringLiteral("Home")
        << QStringList{"JSON parsing successful, format: object", "Processing new format (Map)",
                       "Parsed 0 codes from Map format", "Imported categories: 0",
                       "AuthCodeCategory cache updated with 0 categories"};
    // A default entry with an empty label leaves the stored label as it was.
    QTest::newRow("default entry with empty label keeps the label")
        << absent << QStringLiteral("Mine")
        << current.arg(QStringLiteral("[]"),
                       QStringLiteral(R"({"id":"default","label":"","is_default":true})"))
        << QStringList() << QStringLiteral("[]") << QStringLiteral("Mine")
        << QStringList{"JSON parsing successful, format: object", "Processing new format (Map)",
                       "Parsed 0 codes from Map format", "Imported categories: 0",
                       "AuthCodeCategory cache updated with 0 categories"};
    // "is_default" must be the boolean true; a text "true" is an ordinary category.
    QTest::newRow("is_default not boolean true is a custom category")
        << absent << absent
        << current.arg(QStringLiteral("[]"),
                       QStringLiteral(R"({"id":"d","label":"D","is_default":"true"})"))
        << QStringList() << QStringLiteral(R"([{"id":"d","label":"D","is_default":"true"}])")
        << absent
        << QStringList{"JSON parsing successful, format: object", "Processing new format (Map)",
                       "Parsed 0 codes from Map format", "Imported categories: 1",
                       "AuthCodeCategory cache updated with 1 categories"};

    // Both legacy records name custom_zz, which is not stored; the merge must create it only once,
    // as the logs show.
    Json unknownCategory = Json::array();
    unknownCategory.push_back(recordWith(ab[0], "category", "custom_zz"));
    unknownCategory.push_back(recordWith(ab[1], "category", "custom_zz"));
    // The created category takes the id after the custom_ prefix, the label Imported and a fixed
    // icon value.
    QTest::newRow("missing custom category created as Imported with the folder icon")
        << absent << absent << QString::fromStdString(unknownCategory.dump()) << abIds
        << QStringLiteral(R"([{"id":"zz","label":"Imported","icon":58055}])") << absent
        << QStringList{"JSON parsing successful, format: array",
                       "Processing legacy format (List with 2 items)",
                       "Parsed 2 codes from legacy format",
                       "Found category in code: ID=zz, Label=Imported",
                       "Creating missing category: Imported (ID: zz)",
                       "AuthCodeCategory cache updated with 1 categories"};

    // One valid record, one with an unknown predefined icon name, a bare number and one whose
    // secret is null; only the first survives.
    Json withBadRecords = Json::array();
    withBadRecords.push_back(ab[0].toJson());
    withBadRecords.push_back(recordWith(ab[1], "predefinedIcon", "rocket"));
    withBadRecords.push_back(5);
    withBadRecords.push_back(recordWith(ab[1], "secret", nullptr));
    QTest::newRow("unreadable records skipped, others returned")
        << absent << absent << QString::fromStdString(withBadRecords.dump())
        << QStringList{QStringLiteral("a")} << absent << absent
        << QStringList{"JSON parsing successful, format: array",
                       "Processing legacy format (List with 4 items)",
                       "Error parsing individual code: FormatException: Account member "
                       "\"predefinedIcon\" is not the name of a predefined icon",
                       "Warning: Skipping invalid code entry: number",
                       "Error parsing individual code: FormatException: Account member "
                       "\"secret\" is missing or not text",
                       "Parsed 1 codes from legacy format",
                       "AuthCodeCategory cache updated with 0 categories"};

    // A number no double holds fails its own record only; in a string it is only text.
    QString overflowing = QString::fromStdString(
        Json::array({recordWith(ab[0], "name", "1e400"), recordWith(ab[1], "color", 0)}).dump());
    // The value is set in the dumped text because a JSON value built in code cannot hold it; the
    // record of b fails on color, while 1e400 in a's name is just text.
    overflowing.replace(QStringLiteral(R"("color":0)"), QStringLiteral(R"("color":-1e400)"));
    QTest::newRow("a number too large for a double skips its record")
        << absent << absent << overflowing << QStringList{QStringLiteral("a")} << absent << absent
        << QStringList{"JSON parsing successful, format: array",
                       "Processing legacy format (List with 2 items)",
                       "Error parsing individual code: FormatException: Account member "
                       "\"color\" is missing or not a number",
                       "Parsed 1 codes from legacy format",
                       "AuthCodeCategory cache updated with 0 categories"};
}

void BackupTest::importMerges() {
    QFETCH(QString, storedCategories);
    QFETCH(QString, storedLabel);
    QFETCH(QString, plaintext);
    QFETCH(QStringList, expectedIds);
    QFETCH(QString, expectedCategories);
    QFETCH(QString, expectedLabel);
    QFETCH(QStringList, expectedLogs);
    store(preferences(), categoriesKey, storedCategories);
    store(preferences(), labelKey, storedLabel);
    // Built before log capture starts; its size appears in the first expected log line.
    const QByteArray bytes = envelopeOf(plaintext);

    LogCapture logs;
    const QList<AuthCode> imported = readAndMerge(password, bytes);
    QCOMPARE(idsOf(imported), expectedIds);
    QCOMPARE(_fixture->stored(categoriesKey), expectedCategories);
    QCOMPARE(_fixture->stored(labelKey), expectedLabel);
    const QStringList lines = logs.take();
    // Every successful import logs the byte count and the decryption success before the
    // form-specific lines.
    QCOMPARE(lines,
             QStringList({QStringLiteral("Attempting to import %1 bytes").arg(bytes.size()),
                          QStringLiteral("Decryption successful, attempting to parse JSON")}) +
                 expectedLogs);
    QVERIFY(leaksNothing(lines));
    // The merged list reaches the file too.
    _fixture->restart();
    QCOMPARE(_fixture->stored(categoriesKey), expectedCategories);
}

void BackupTest::importFailures_data() {
    // Raw file bytes to import, which some rows build by hand instead of encrypting.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expectedError");
    QTest::addColumn<QStringList>("expectedLogs");
    // How the failure is classified; every row expects a BackupError, since a plain AppError
    // leaves the kind unset and fails the comparison.
    QTest::addColumn<Kind>("expectedKind");

    // Decrypted content that must never show: a secret and a password-like word.
    const QString payload =
        QStringLiteral(R"({"codes":[{"secret":"%1","note":"hunter2"}]})").arg(secret);
    const QString wrongPassword = QStringLiteral("Invalid password or corrupted file");

    QByteArray notUtf8 = envelopeOf(payload);
    // Byte 0xFF can never occur in UTF-8, so the file is refused before any decryption is tried.
    notUtf8[3] = '\xff';
    const QString utf8Error =
        QStringLiteral("FormatException: Malformed UTF-8 encoding in the backup file");
    QTest::newRow("not UTF-8 fails unclassified")
        << notUtf8 << utf8Error << QStringList{QStringLiteral("Import error: ") + utf8Error}
        << Kind::BadEncoding;
    // 0xC3 starts a two-byte sequence, so a lone one at the end leaves it cut off.
    QTest::newRow("UTF-8 sequence cut off at the end")
        << envelopeOf(payload) + "\xc3" << utf8Error
        << QStringList{QStringLiteral("Import error: ") + utf8Error} << Kind::BadEncoding;

    const QString padError = QStringLiteral("Invalid argument: Invalid or corrupted pad block");
    // Encrypted with another key, the padding check fails; the low-level message is logged, but
    // the user only sees the wrong-password text.
    QTest::newRow("wrong password, padding check fails")
        << envelopeOf(payload, QStringLiteral("other"))
        << QStringLiteral("Exception: ") + wrongPassword
        << QStringList{QStringLiteral("Decryption/parsing error: ") + padError,
                       QStringLiteral("Import error: Exception: ") + wrongPassword}
        << Kind::WrongPassword;

    // Noise that passes the padding check: what a wrong password gives one time in 256.
    QTest::newRow("decrypted text not JSON")
        << envelopeOf(QStringLiteral("\u00e9%1 hunter2").arg(secret))
        << QStringLiteral("Exception: ") + wrongPassword
        << QStringList{"Decryption successful, attempting to parse JSON",
                       "JSON parse error: Unexpected character at offset 0",
                       "Decryption/parsing error: Exception: Failed to parse backup file: Invalid "
                       "format",
                       QStringLiteral("Import error: Exception: ") + wrongPassword}
        << Kind::WrongPassword;

    // Refused before anything would copy or write out the nested value recursively.
    QTest::newRow("decrypted JSON nested too deep")
        << envelopeOf(QString(300, u'[') + QString(300, u']'))
        << QStringLiteral("Exception: ") + wrongPassword
        << QStringList{"Decryption successful, attempting to parse JSON",
                       "JSON parse error: JSON nested deeper than 256 levels",
                       "Decryption/parsing error: Exception: Failed to parse backup file: Invalid "
                       "format",
                       QStringLiteral("Import error: Exception: ") + wrongPassword}
        << Kind::WrongPassword;

    // Valid JSON that is a string is neither form; this is classified as a damaged file, not as a
    // wrong password.
    QTest::newRow("decrypted JSON neither object nor array")
        << envelopeOf(QStringLiteral("\"hunter2\""))
        << QStringLiteral("Exception: Error processing file: Exception: Unrecognized backup format")
        << QStringList{"Decryption successful, attempting to parse JSON",
                       "JSON parsing successful, format: string",
                       "Unrecognized backup format: string",
                       "Decryption/parsing error: Exception: Unrecognized backup format",
                       "Import error: Exception: Error processing file: Exception: Unrecognized "
                       "backup format"}
        << Kind::DamagedFile;

    const QByteArray whole = envelopeOf(payload);
    const QString truncatedError =
        QStringLiteral("Exception: The file ends before the backup does");
    // Dropping the last byte cuts off the envelope itself, which is reported as truncation before
    // any decryption.
    QTest::newRow("truncated envelope")
        << whole.left(whole.size() - 1) << truncatedError
        << QStringList{QStringLiteral("Import error: ") + truncatedError} << Kind::Truncated;

    Json tampered = Json::parse(whole.toStdString());
    QByteArray data =
        QByteArray::fromBase64(QByteArray::fromStdString(tampered["data"].get<std::string>()));
    // Flipping the top bit of the last ciphertext byte changes the last decrypted block, which
    // fails the padding check just as a wrong password does.
    data[data.size() - 1] = static_cast<char>(data[data.size() - 1] ^ 0x80);
    tampered["data"] = data.toBase64().toStdString();
    QTest::newRow("last ciphertext byte flipped")
        << QByteArray::fromStdString(tampered.dump())
        << QStringLiteral("Exception: ") + wrongPassword
        << QStringList{QStringLiteral("Decryption/parsing error: ") + padError,
                       QStringLiteral("Import error: Exception: ") + wrongPassword}
        << Kind::WrongPassword;

    const QString lengthError = QStringLiteral(
        "Invalid argument: Input data length must be a multiple of cipher's block size");
    // A 16-byte IV with 17 bytes of ciphertext: the length is not a whole number of blocks, so
    // decryption is refused as damaged.
    QTest::newRow("ciphertext length not a multiple of 16")
        << QStringLiteral(R"({"iv":"%1","data":"%2"})").arg(base64Of(16), base64Of(17)).toUtf8()
        << QStringLiteral("Exception: Error processing file: ") + lengthError
        << QStringList{QStringLiteral("Decryption/parsing error: ") + lengthError,
                       QStringLiteral("Import error: Exception: Error processing file: ") +
                           lengthError}
        << Kind::DamagedFile;

    const QString ivError = QStringLiteral("Invalid argument: IV must be 16 bytes long, not 8");
    // An 8-byte IV is refused by the cipher; the user sees a generic corruption message and the
    // detail goes only to the log.
    QTest::newRow("short IV")
        << QStringLiteral(R"({"iv":"%1","data":"%2"})").arg(base64Of(8), base64Of(16)).toUtf8()
        << QStringLiteral("Exception: File corrupted or invalid encryption format")
        << QStringList{QStringLiteral("Decryption/parsing error: ") + ivError,
                       "Import error: Exception: File corrupted or invalid encryption format"}
        << Kind::DamagedFile;

    const QString missingError = QStringLiteral("TypeError: the ciphertext member is missing");
    // An envelope without its data member falls into the Other kind.
    QTest::newRow("data member missing")
        << QStringLiteral(R"({"iv":"%1"})").arg(base64Of(16)).toUtf8()
        << QStringLiteral("Exception: Error processing file: ") + missingError
        << QStringList{QStringLiteral("Decryption/parsing error: ") + missingError,
                       QStringLiteral("Import error: Exception: Error processing file: ") +
                           missingError}
        << Kind::Other;
}

void BackupTest::importFailures() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expectedError);
    QFETCH(QStringList, expectedLogs);
    QFETCH(Kind, expectedKind);
    // An empty list is stored so the final check can show that a failed import merged nothing into
    // it.
    store(preferences(), categoriesKey, QStringLiteral("[]"));

    LogCapture logs;
    QString error = noError;
    // Stays empty unless a BackupError is caught, since an AppError carries no kind.
    std::optional<Kind> kind;
    try {
        (void)readAndMerge(password, bytes);
    } catch (const BackupError& failure) {
        error = failure.text();
        kind = failure.kind();
    } catch (const AppError& failure) {
        error = failure.text();
    }
    QCOMPARE(error, expectedError);
    QCOMPARE(kind, std::optional(expectedKind));
    const QStringList lines = logs.take();
    // Every import, even a failing one, first logs the byte count it was given.
    QCOMPARE(lines, QStringList{QStringLiteral("Attempting to import %1 bytes").arg(bytes.size())} +
                        expectedLogs);
    // The error shown to the user is scanned along with the log lines.
    QVERIFY(leaksNothing(lines + QStringList{error}));
    QCOMPARE(_fixture->stored(categoriesKey), QStringLiteral("[]"));
}

// Runs the test class without creating a GUI application; the moc include supplies the meta-object
// code for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(BackupTest)
#include "backup_test.moc"
