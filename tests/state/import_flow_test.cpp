/*
 * Tests ImportFlow, which takes an encrypted backup's bytes and a password and ends in one of
 * three ways. It may fail with a message and a severity. It may add the accounts directly and
 * report finished. Or, for a file of at least categoryChoiceMinBytes bytes with custom categories,
 * it may stop and offer the accounts for a category choice. Backups are built in the test by an
 * EncryptionService with a fixed IV, so the same input gives the same envelope and size on every
 * run. RecordingImportUi plays the settings page, recording each signal as an event string, and
 * _import drives one import until the page has something other than a dialog close. The tests
 * check ids, sort orders, stored values, file and category write counts, the registry rebuild, log
 * lines and that no text shows the password or the secret.
 */
#include "app_scope_fixture.h"
#include "domain/material_icons.h"
#include "log_capture.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/default_category_label_notifier.h"
#include "state/import_flow.h"
#include "test_accounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace TestAccounts;
using Json = nlohmann::ordered_json;

namespace {

// The password every envelope of these tests is sealed with, unless a row passes another.
const QString password = QStringLiteral("correct horse");
// The password _import uses for the files of the malformed backup corpus.
const QString corpusPassword = QStringLiteral("corpus password");
// The store keys as QStrings, for comparing with the key that PreferenceStore::changed reports and
// for reading stored values.
const QString categoriesKey = QString::fromLatin1(CategoryStore::customCategoriesKey);
const QString labelKey = QString::fromLatin1(CategoryStore::defaultCategoryLabelKey);

// Every message an import may end with.
const QStringList importMessages = {
    QStringLiteral("Invalid password or corrupted file"),
    QStringLiteral("Corrupted or invalid backup file format"),
    QStringLiteral("File encoding error - the file may be corrupted"),
    QStringLiteral("Failed to import codes"),
    QStringLiteral("No codes found in the backup file"),
    QStringLiteral("The file is empty"),
    QStringLiteral("This file is not a Tamsel backup"),
    QStringLiteral("The backup file is incomplete: it may have been cut off while copying")};

// A fixed IV makes every envelope of a test the same on each run.
const EncryptionService fixedIv([](int count) { return QByteArray(count, '\x5a'); });

// The envelope as a file holds it: the encrypted JSON text in UTF-8 bytes, ready for
// ImportFlow::start.
QByteArray envelopeOf(const QString& plaintext, const QString& key = password) {
    return fixedIv.encrypt(plaintext, key).toUtf8();
}

// The stored record of an account with one member replaced.
Json recordWith(const AuthCode& code, const char* key, const Json& value) {
    // Used to plant a single bad member in an otherwise valid record: an unknown icon, a secret
    // that is not Base32, or an unlisted category.
    Json record = code.toJson();
    record[key] = value;
    return record;
}

// Builds the object form {"codes": [...], "categories": [...]}; the categories member is left out
// when none is given. The bare array elsewhere is the legacy form.
QString payloadOf(const Json& records, const Json& categories = nullptr) {
    Json payload = Json::object();
    payload["codes"] = records;
    if (!categories.is_null())
        payload["categories"] = categories;
    return QString::fromStdString(payload.dump());
}

Json recordsOf(const QList<AuthCode>& codes) {
    Json records = Json::array();
    for (const AuthCode& code : codes)
        records.push_back(code.toJson());
    return records;
}

// categoryId is the stored form, such as "custom_w" or "default", parsed exactly as a stored
// record would be.
AuthCode inCategory(const AuthCode& code, const QString& categoryId) {
    return code.copyWith({.category = AuthCodeCategory::fromJson(categoryId)});
}

// Nothing secret may show in what the user or the log gets to see.
bool leaksNothing(const QStringList& texts, const QString& usedPassword) {
    // Checks each text for the password used and for the accounts' secret named secret; one hit
    // anywhere fails the whole list.
    for (const QString& text : texts) {
        if (text.contains(usedPassword) || text.contains(secret))
            return false;
    }
    return true;
}

// The password dialog and what follows it, as the settings page shows an import's steps: one
// event per step. Like the page, it closes the password dialog when the import tells how it ended
// or offers the category choice, and owns the import: destroyed, it ends the import.
class RecordingImportUi {
public:
    // Starts true; a test sets it false before start to model a password dialog that has already
    // been closed.
    bool dialogShown = true;
    // In order, each of "close", "failure: ...", "warning: ...", "category choice" and "success:
    // N[, categories][, K invalid secrets]".
    QStringList events;
    QList<AuthCode> offered;

    void start(AppScope& scope, const QString& password, const QByteArray& bytes) {
        // The UI owns the flow, so destroying the UI destroys the import with it, as
        // importEndsSilentlyWhenItsPageHasGone relies on.
        _flow = std::make_unique<ImportFlow>(
            scope.backupFileProvider(), scope.categoryStoreProvider(),
            scope.categoriesControllerProvider(), scope.authCodesControllerProvider());
        ImportFlow* flow = _flow.get();
        flow->setAttended(dialogShown);
        // The message is recorded before the close, so a failing import gives [message, "close"],
        // the order failuresShowOneMessageAndAddNothing expects.
        QObject::connect(flow, &ImportFlow::failed, flow,
                         [this](const QString& text, ImportFlow::Severity severity) {
                             events.append((severity == ImportFlow::Severity::Warning
                                                ? QStringLiteral("warning: ")
                                                : QStringLiteral("failure: ")) +
                                           text);
                             _closeDialog();
                         });
        // Here the close comes first, giving ["close", "category choice"].
        QObject::connect(flow, &ImportFlow::categoryChoiceNeeded, flow,
                         [this](const QList<AuthCode>& accounts) {
                             _closeDialog();
                             offered = accounts;
                             events.append(QStringLiteral("category choice"));
                         });
        // After a category choice the dialog is already closed, so the success event then stands
        // alone. For 3 added with custom categories the event reads "success: 3, categories".
        QObject::connect(
            flow, &ImportFlow::finished, flow, [this](int added, bool hasCustomCategories) {
                if (dialogShown)
                    _closeDialog();
                events.append(
                    QStringLiteral("success: %1%2%3")
                        .arg(added)
                        .arg(hasCustomCategories ? QStringLiteral(", categories") : QString())
                        .arg(_flow->invalidSecrets() > 0 ? QStringLiteral(", %1 invalid secrets")
                                                               .arg(_flow->invalidSecrets())
                                                         : QString()));
            });
        flow->start(password, bytes);
    }

    // The category dialog's answer.
    void choose(const QList<AuthCode>& accounts) { _flow->chooseCategories(accounts); }

    // The import has told its outcome, or waits for the user to answer a dialog. Each outcome
    // comes together with closing the password dialog, so that alone tells nothing yet.
    [[nodiscard]] bool settled() const {
        // A close on its own does not count as settled, because every outcome also closes the
        // dialog.
        return std::ranges::any_of(events, [](const QString& event) { return event != "close"; });
    }

private:
    // Marks the flow unattended as well; the row "password dialog already gone" shows an
    // unattended flow adding accounts without emitting anything the UI records.
    void _closeDialog() {
        dialogShown = false;
        _flow->setAttended(false);
        events.append(QStringLiteral("close"));
    }

    std::unique_ptr<ImportFlow> _flow;
};

// What a direct import records: the dialog closes, then the success line follows.
QStringList successEvents(int added, bool hasCustom = false) {
    QString success = QStringLiteral("success: %1").arg(added);
    if (hasCustom)
        success += QStringLiteral(", categories");
    return {QStringLiteral("close"), success};
}

} // namespace

class ImportFlowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importAddsNewAccountsWithUniqueIds_data();
    void importAddsNewAccountsWithUniqueIds();
    void addCodesKeepsIdsUniqueAndNumbersOn();
    void directImportLogsEachStep();
    void categoryChoiceDependsOnFileSize_data();
    void categoryChoiceDependsOnFileSize();
    void categoryChoiceAddsWhatTheUserChose();
    void importEndsSilentlyWhenItsPageHasGone();
    void importWritesCategoriesOnceAndRebuildsRegistryOnce_data();
    void importWritesCategoriesOnceAndRebuildsRegistryOnce();
    void failuresShowOneMessageAndAddNothing_data();
    void failuresShowOneMessageAndAddNothing();
    void roundTripBetweenInstallations();
    void accountsWithInvalidSecretsAreSkippedAndCounted();
    void malformedFilesChangeNothing_data();
    void malformedFilesChangeNothing();
    void unreadableCategoriesOfTheFileAreSkipped_data();
    void unreadableCategoriesOfTheFileAreSkipped();

private:
    [[nodiscard]] AuthCodesController& _controller() {
        return _fixture->scope().authCodesControllerProvider();
    }
    // Runs one import through to the point where only the user could move it on.
    [[nodiscard]] bool _import(RecordingImportUi& ui, const QByteArray& bytes,
                               const QString& usedPassword = password);

    std::unique_ptr<AppScopeFixture> _fixture;
};

void ImportFlowTest::init() {
    _fixture = std::make_unique<AppScopeFixture>();
    QVERIFY(_fixture->store.isValid());
}

void ImportFlowTest::cleanup() {
    _fixture.reset();
}

// Gives the flow up to 2 s; false means nothing but dialog closes arrived, and the caller's
// QVERIFY fails.
bool ImportFlowTest::_import(RecordingImportUi& ui, const QByteArray& bytes,
                             const QString& usedPassword) {
    ui.start(_fixture->scope(), usedPassword, bytes);
    return QTest::qWaitFor([&] { return ui.settled(); }, 2000);
}

void ImportFlowTest::importAddsNewAccountsWithUniqueIds_data() {
    QTest::addColumn<QList<AccountSeed>>("existing");
    QTest::addColumn<QString>("plaintext");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<QList<qint64>>("expectedSortOrders");
    QTest::addColumn<int>("expectedAdded");

    // Fresh ids are the clock's milliseconds: the fixture starts at 1700000000000.
    const QString firstFreshId = QStringLiteral("1700000000000");
    // Pairs ids and sort orders by index; both lists must be the same length.
    const auto seeds = [](const QStringList& ids, const QList<qint64>& sortOrders) {
        QList<AccountSeed> list;
        for (qsizetype i = 0; i < ids.size(); ++i)
            list.append({.id = ids[i], .sortOrder = sortOrders[i]});
        return list;
    };

    // Existing numbers end at 2, so the new accounts get 3 and 4; their own 0s are dropped.
    QTest::newRow("new accounts follow the existing ones")
        << seeds({"a", "b"}, {1, 2}) << payloadOf(recordsOf(accounts({"c", "d"}, {0, 0})))
        << QStringList{"a", "b", "c", "d"} << QList<qint64>{1, 2, 3, 4} << 2;
    // Five accounts whose largest number is 7, not the last one's: the backup's own numbers are
    // ignored.
    QTest::newRow("sort orders continue from the largest existing one")
        << seeds({"a", "b", "c", "d", "e"}, {3, 7, 2, 5, 1})
        << payloadOf(recordsOf(accounts({"x", "y", "z"}, {100, 0, -4})))
        << QStringList{"a", "b", "c", "d", "e", "x", "y", "z"}
        << QList<qint64>{3, 7, 2, 5, 1, 8, 9, 10} << 3;
    // "a" is already stored, so only "b" arrives and takes number 2 after the existing 1.
    QTest::newRow("accounts already present are left out")
        << seeds({"a"}, {1}) << payloadOf(recordsOf(accounts({"a", "b"}))) << QStringList{"a", "b"}
        << QList<qint64>{1, 2} << 1;
    // The first "q" keeps its id; the second receives the clock's millisecond id rather than being
    // dropped.
    QTest::newRow("two records with one id are both added, the second under a fresh id")
        << QList<AccountSeed>{} << payloadOf(recordsOf(accounts({"q", "q"})))
        << QStringList{"q", firstFreshId} << QList<qint64>{1, 2} << 2;
    // The clock's id is already taken, so the next millisecond is used. Numbers continue from the
    // existing 4 as 5 and 6.
    QTest::newRow("a fresh id passes over ids that are taken")
        << seeds({firstFreshId}, {4}) << payloadOf(recordsOf(accounts({"q", "q"})))
        << QStringList{firstFreshId, "q", "1700000000001"} << QList<qint64>{4, 5, 6} << 2;
    QTest::newRow("a repeated id that is present already adds nothing")
        << seeds({"q"}, {1}) << payloadOf(recordsOf(accounts({"q", "q"}))) << QStringList{"q"}
        << QList<qint64>{1} << 0;

    // The middle record names an icon that is not known; only that record is lost and the others
    // still number 1 and 2.
    Json withUnknownIcon = Json::array();
    withUnknownIcon.push_back(account("a").toJson());
    withUnknownIcon.push_back(recordWith(account("b"), "predefinedIcon", "rocket"));
    withUnknownIcon.push_back(account("c").toJson());
    QTest::newRow("a record with an unknown icon is skipped")
        << QList<AccountSeed>{} << payloadOf(withUnknownIcon) << QStringList{"a", "c"}
        << QList<qint64>{1, 2} << 2;
    // A bare array of records is still read. Numbering continues from the existing -3 to -2, so
    // negative numbers are treated like any other.
    QTest::newRow("legacy list of records")
        << seeds({"a"}, {-3}) << QString::fromStdString(recordsOf(accounts({"b"})).dump())
        << QStringList{"a", "b"} << QList<qint64>{-3, -2} << 1;
}

void ImportFlowTest::importAddsNewAccountsWithUniqueIds() {
    QFETCH(QList<AccountSeed>, existing);
    QFETCH(QString, plaintext);
    QFETCH(QStringList, expectedIds);
    QFETCH(QList<qint64>, expectedSortOrders);
    QFETCH(int, expectedAdded);
    // Stored before the controller is first created, so it loads them as a start would.
    _fixture->storeCodes(existing);

    RecordingImportUi ui;
    QVERIFY(_import(ui, envelopeOf(plaintext)));
    QCOMPARE(ui.events, successEvents(expectedAdded));
    QCOMPARE(idsOf(_controller().state()), expectedIds);
    QCOMPARE(sortOrdersOf(_controller().state()), expectedSortOrders);
    // What the controller holds is what the next start finds.
    QVERIFY(_fixture->store.waitForFileWrites(1));
    QTRY_COMPARE(idsOf(_fixture->store.storedCodes()), expectedIds);
}

// Unlike an import, addCodes keeps an account whose id is taken and gives it a fresh id. The
// renamed "a" becomes 1700000000000, and the second "b" becomes 1700000000001. Numbers 6 to 8
// follow the stored 5, whatever 40 and 41 said.
void ImportFlowTest::addCodesKeepsIdsUniqueAndNumbersOn() {
    _fixture->storeCodes({{.id = "a", .sortOrder = 5}});
    const AuthCode renamed = account("a").copyWith({.name = QStringLiteral("Renamed")});

    _controller().addCodes({renamed, account("b", 40), account("b", 41)});

    const QList<AuthCode>& state = _controller().state();
    QCOMPARE(idsOf(state), (QStringList{"a", "1700000000000", "b", "1700000000001"}));
    QCOMPARE(sortOrdersOf(state), (QList<qint64>{5, 6, 7, 8}));
    // Only the id changes: a renamed account keeps everything it came with.
    QCOMPARE(state[1].name(), QStringLiteral("Renamed"));
    QVERIFY(state[1].secret() == renamed.secret());
    QCOMPARE(state[1].category(), renamed.category());

    // An empty list changes nothing and saves nothing.
    QSignalSpy changes(&_controller(), &AuthCodesController::stateChanged);
    _controller().addCodes({});
    QCOMPARE(changes.count(), 0);
}

void ImportFlowTest::directImportLogsEachStep() {
    // Creating the controller first makes it load "old", so the log reports one existing code and
    // a largest number of 2.
    _fixture->storeCodes({{.id = "old", .sortOrder = 2}});
    (void)_controller();
    const QByteArray bytes = envelopeOf(payloadOf(recordsOf(accounts({"a", "b", "c", "d"}))));

    RecordingImportUi ui;
    LogCapture logs;
    QVERIFY(_import(ui, bytes));
    const QStringList lines = logs.take();
    const QString size = QString::number(bytes.size());
    // Compared as an exact list, so any added, dropped, reordered or reworded line fails. Only the
    // first three of the four accounts appear as samples.
    const QStringList expected = {"Starting importCodesWithUI with " + size + " bytes",
                                  "Attempting to import " + size + " bytes",
                                  "Decryption successful, attempting to parse JSON",
                                  "JSON parsing successful, format: object",
                                  "Processing new format (Map)",
                                  "Parsed 4 codes from Map format",
                                  "Successfully imported 4 codes from backup",
                                  "Backup has non-default categories: false",
                                  "Using legacy format detection: true (" + size + " bytes)",
                                  "Direct import without category dialog - adding 4 codes",
                                  "Starting to add 4 imported codes",
                                  "Found 1 existing codes",
                                  "After filtering duplicates, adding 4 new codes",
                                  "Sample code 0: Example (a) (category: default)",
                                  "Sample code 1: Example (b) (category: default)",
                                  "Sample code 2: Example (c) (category: default)",
                                  "Adding 4 codes to state",
                                  "Adding 4 codes to state with 1 existing codes",
                                  "Current max sort order: 2",
                                  "Updated state will contain 5 codes",
                                  "After addCodes, state contains 5 codes",
                                  "State now contains 5 codes",
                                  "AuthCodeCategory cache updated with 0 categories",
                                  "Categories refreshed from storage",
                                  "Added 4 codes directly"};
    QCOMPARE(lines, expected);
    QVERIFY(leaksNothing(lines, password));
}

// The row names place the threshold at 10000 bytes. Below it, or with every account in the
// predefined category, the accounts are added directly; from it on, custom categories bring the
// choice.
void ImportFlowTest::categoryChoiceDependsOnFileSize_data() {
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<bool>("customCategories");
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<QStringList>("expectedEvents");
    QTest::addColumn<int>("expectedAccounts");

    const QStringList direct = successEvents(2, true);
    const QStringList offered = {"close", "category choice"};
    QTest::newRow("9999 bytes: added directly") << 9999 << true << true << direct << 2;
    QTest::newRow("10000 bytes: the category dialog first")
        << 10000 << true << true << offered << 0;
    QTest::newRow("all in the predefined category: added directly")
        << 10000 << false << true << successEvents(2) << 2;
    // Without a dialog to report to, the accounts are still added, and nothing is shown.
    QTest::newRow("password dialog already gone: added without a word")
        << 10000 << true << false << QStringList{} << 2;
}

void ImportFlowTest::categoryChoiceDependsOnFileSize() {
    QFETCH(int, fileSize);
    QFETCH(bool, customCategories);
    QFETCH(bool, dialogShown);
    QFETCH(QStringList, expectedEvents);
    QFETCH(int, expectedAccounts);
    const QString category =
        customCategories ? QStringLiteral("custom_w") : QStringLiteral("default");
    const Json categories = Json::parse(R"([{"id":"w","label":"Work","icon":"57344"}])");
    QByteArray bytes = envelopeOf(payloadOf(
        recordsOf({inCategory(account("a"), category), inCategory(account("b"), category)}),
        categories));
    // Padding can only enlarge the file, so the envelope must start below the size the row asks
    // for.
    QVERIFY(bytes.size() < fileSize);
    // The envelope is JSON, so blanks after it leave it the same backup, only larger.
    bytes.append(fileSize - bytes.size(), ' ');

    RecordingImportUi ui;
    ui.dialogShown = dialogShown;
    ui.start(_fixture->scope(), password, bytes);
    // QTRY because the accounts and events arrive only once the event loop has run the import.
    QTRY_COMPARE(_controller().state().size(), expectedAccounts);
    QTRY_COMPARE(ui.events, expectedEvents);
}

// "Home" is already stored and the file brings "Work". The padding below makes the file exactly
// categoryChoiceMinBytes long, so the choice is offered.
void ImportFlowTest::categoryChoiceAddsWhatTheUserChose() {
    _fixture->storeCustomCategories(QStringLiteral(R"([{"id":"h","label":"Home"}])"));
    QByteArray bytes = envelopeOf(
        payloadOf(recordsOf({inCategory(account("a"), "custom_w"), account("b"), account("c")}),
                  Json::parse(R"([{"id":"w","label":"Work"}])")));
    bytes.append(ImportFlow::categoryChoiceMinBytes - bytes.size(), ' ');

    (void)_controller();
    QTest::qWait(50);
    const int fileWrites = _fixture->store.fileWrites();
    const QString storedBefore = _fixture->store.stored(categoriesKey);

    RecordingImportUi ui;
    QVERIFY(_import(ui, bytes));
    QCOMPARE(ui.events, (QStringList{"close", "category choice"}));
    QCOMPARE(idsOf(ui.offered), (QStringList{"a", "b", "c"}));
    // Nothing of the file is stored while the user chooses: closing the program now keeps the
    // store as it was.
    QCOMPARE(_fixture->scope().categoriesControllerProvider().state().size(), 1);
    QCOMPARE(_fixture->store.stored(categoriesKey), storedBefore);
    QVERIFY(_controller().state().isEmpty());

    // The dialog hands back the accounts as the user chose; "a" went into "Home".
    ui.choose({inCategory(account("a"), "custom_h"), account("b"), account("c")});
    QCOMPARE(ui.events.last(), QStringLiteral("success: 3, categories"));
    QCOMPARE(idsOf(_controller().state()), (QStringList{"a", "b", "c"}));
    QCOMPARE(_controller().state().first().category().id(), QStringLiteral("custom_h"));
    // "Home" plus the file's "Work", which is stored even though no account uses it now.
    QCOMPARE(_fixture->scope().categoriesControllerProvider().state().size(), 2);
    // The accounts and the file's categories in one write.
    QVERIFY(_fixture->store.waitForFileWrites(fileWrites + 1));
    QTest::qWait(50);
    QCOMPARE(_fixture->store.fileWrites(), fileWrites + 1);
}

void ImportFlowTest::importEndsSilentlyWhenItsPageHasGone() {
    QByteArray bytes = envelopeOf(payloadOf(recordsOf({inCategory(account("a"), "custom_w")}),
                                            Json::parse(R"([{"id":"w","label":"Work"}])")));
    bytes.append(ImportFlow::categoryChoiceMinBytes - bytes.size(), ' ');
    auto ui = std::make_unique<RecordingImportUi>();
    ui->start(_fixture->scope(), password, bytes);
    QTRY_COMPARE(ui->events, (QStringList{"close", "category choice"}));

    // The settings page closes before the category dialog is answered, and the import with it.
    ui.reset();
    QCoreApplication::processEvents();
    QVERIFY(_controller().state().isEmpty());
}

// expectedWrites counts writes of the categories key. expectedRebuilds counts both registry
// rebuilds and file writes of the accounts, which the test below expects to be equal.
void ImportFlowTest::importWritesCategoriesOnceAndRebuildsRegistryOnce_data() {
    QTest::addColumn<QString>("plaintext");
    QTest::addColumn<int>("expectedWrites");
    QTest::addColumn<QString>("expectedCategories");
    QTest::addColumn<int>("expectedRebuilds");

    const Json work = Json::parse(R"([{"id":"w","label":"Work"}])");
    const AuthCode inWork = inCategory(account("a"), "custom_w");
    // A category no list holds: the import creates it from the account.
    const Json unlisted = recordWith(account("b"), "category", "custom_zz");
    const QString home = QStringLiteral(R"({"id":"h","label":"Home"})");
    const QString workEntry = QStringLiteral(R"({"id":"w","label":"Work"})");
    const QString created = QStringLiteral(R"({"id":"zz","label":"Imported","icon":58055})");

    Json both = recordsOf({inWork});
    both.push_back(unlisted);
    // Stored in this order: the existing "Home", then the file's list, then categories created
    // from accounts.
    QTest::newRow("the file's list and a category only an account names")
        << payloadOf(both, work) << 1 << QStringLiteral("[%1,%2,%3]").arg(home, workEntry, created)
        << 1;
    QTest::newRow("only the file's list") << payloadOf(recordsOf({inWork}), work) << 1
                                          << QStringLiteral("[%1,%2]").arg(home, workEntry) << 1;
    QTest::newRow("only a category an account names")
        << QString::fromStdString(Json::array({unlisted}).dump()) << 1
        << QStringLiteral("[%1,%2]").arg(home, created) << 1;
    // A category list with no accounts stores nothing and rebuilds nothing.
    QTest::newRow("the file's list without accounts: nothing stored")
        << payloadOf(Json::array(), work) << 0 << QStringLiteral("[%1]").arg(home) << 0;
    // Account "c" is new, so it is stored and the registry rebuilt once; it names no custom
    // category, so the categories key is not written.
    QTest::newRow("nothing to add") << QString::fromStdString(recordsOf({account("c")}).dump()) << 0
                                    << QStringLiteral("[%1]").arg(home) << 1;
}

void ImportFlowTest::importWritesCategoriesOnceAndRebuildsRegistryOnce() {
    QFETCH(QString, plaintext);
    QFETCH(int, expectedWrites);
    QFETCH(QString, expectedCategories);
    QFETCH(int, expectedRebuilds);
    _fixture->storeCustomCategories(QStringLiteral(R"([{"id":"h","label":"Home"}])"));
    (void)_controller();
    (void)_fixture->scope().categoriesControllerProvider();
    // PreferenceStore::changed carries the key as its first argument; that is how category writes
    // are told apart below.
    QSignalSpy writes(&_fixture->preferences(), &PreferenceStore::changed);
    QTest::qWait(50);
    const int fileWrites = _fixture->store.fileWrites();

    RecordingImportUi ui;
    LogCapture logs;
    QVERIFY(_import(ui, envelopeOf(plaintext)));
    // An import that stores anything rebuilds the registry once, and writes the accounts and
    // the categories together, in one file write.
    QVERIFY(_fixture->store.waitForFileWrites(fileWrites + expectedRebuilds));
    QTest::qWait(50);
    QCOMPARE(_fixture->store.fileWrites(), fileWrites + expectedRebuilds);

    int categoryWrites = 0;
    for (const QList<QVariant>& write : std::as_const(writes))
        categoryWrites += write.first().toString() == categoriesKey ? 1 : 0;
    QCOMPARE(categoryWrites, expectedWrites);
    QCOMPARE(_fixture->store.stored(categoriesKey), expectedCategories);
    const QStringList rebuilds = logs.take().filter(
        QRegularExpression(QStringLiteral("^AuthCodeCategory cache updated with")));
    QCOMPARE(rebuilds.size(), expectedRebuilds);
    // The registry must hold as many categories as the stored list has entries, counted by their
    // opening braces.
    if (expectedRebuilds > 0)
        QCOMPARE(CategoryRegistry::size(), static_cast<int>(expectedCategories.count(u'{')));
}

void ImportFlowTest::failuresShowOneMessageAndAddNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expectedEvent");

    // One valid account, so any failure comes from the envelope or its text and not from the
    // records.
    const QString payload = payloadOf(recordsOf(accounts({"a"})));
    // 16 bytes is a valid IV length; 17 bytes of ciphertext cannot be whole 16-byte blocks.
    const QString base64Of16 = QString::fromLatin1(QByteArray(16, '\x11').toBase64());
    const QString base64Of17 = QString::fromLatin1(QByteArray(17, '\x11').toBase64());

    QTest::newRow("wrong password") << envelopeOf(payload, QStringLiteral("wrong"))
                                    << "failure: Invalid password or corrupted file";
    // Text that decrypts but is not JSON gets the same message as a wrong password.
    QTest::newRow("decrypted text not JSON")
        << envelopeOf(QStringLiteral("not json")) << "failure: Invalid password or corrupted file";
    QTest::newRow("decrypted JSON neither object nor array")
        << envelopeOf(QStringLiteral("42")) << "failure: Corrupted or invalid backup file format";
    QTest::newRow("ciphertext length not a multiple of 16")
        << QStringLiteral(R"({"iv":"%1","data":"%2"})").arg(base64Of16, base64Of17).toUtf8()
        << "failure: Corrupted or invalid backup file format";
    QTest::newRow("IV of the wrong length")
        << QStringLiteral(R"({"iv":"%1","data":"%1"})")
               .arg(QString::fromLatin1(QByteArray(8, '\x11').toBase64()))
               .toUtf8()
        << "failure: Corrupted or invalid backup file format";
    // An envelope lacking its data ends in the generic import failure, not in a format message.
    QTest::newRow("envelope without its ciphertext")
        << QStringLiteral(R"({"iv":"%1"})").arg(base64Of16).toUtf8()
        << "failure: Failed to import codes";
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe{}")
                               << "failure: File encoding error - the file may be corrupted";
    // All accounts are invalid: the user is warned, not shown a failure, and the warning gives the
    // count of skipped accounts.
    Json invalidSecrets = Json::array();
    invalidSecrets.push_back(recordWith(account("b"), "secret", "NOT BASE32!"));
    invalidSecrets.push_back(recordWith(account("c"), "secret", ""));
    QTest::newRow("every account with an invalid secret")
        << envelopeOf(payloadOf(invalidSecrets))
        << "warning: No account could be imported: 2 skipped for an invalid secret";
    // "codes" is present but holds no records, which counts as a warning rather than a failure.
    QTest::newRow("payload without accounts") << envelopeOf(QStringLiteral(R"({"codes":{"a":1}})"))
                                              << "warning: No codes found in the backup file";
    // A valid envelope, cut below to show that truncation is told apart from a wrong password.
    const QByteArray whole = envelopeOf(payload);
    QTest::newRow("empty file") << QByteArray() << "failure: The file is empty";
    // Blank space alone counts as an empty file.
    QTest::newRow("only white space") << QByteArray(" \n\t ") << "failure: The file is empty";
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n", 8)
                               << "failure: File encoding error - the file may be corrupted";
    QTest::newRow("plain text") << QByteArray("otpauth://totp/a?secret=JBFHX9CSUMMI2IFV")
                                << "failure: This file is not a Tamsel backup";
    QTest::newRow("a JSON list") << QByteArray("[1, 2]")
                                 << "failure: This file is not a Tamsel backup";
    QTest::newRow("JSON of something else")
        << QByteArray(R"({"codes":[]})") << "failure: This file is not a Tamsel backup";
    // A number too large for any type in the envelope is rejected as not being a backup at all,
    // not as a corrupt one.
    QTest::newRow("number beyond any range in the envelope")
        << QByteArray(R"({"iv":1e400,"data":""})") << "failure: This file is not a Tamsel backup";
    QTest::newRow("cut off in the ciphertext")
        << whole.first(whole.size() / 2)
        << "failure: The backup file is incomplete: it may have been cut off while copying";
    // Losing only the closing brace is still reported as a file cut off while copying.
    QTest::newRow("cut off before the last brace")
        << whole.chopped(1)
        << "failure: The backup file is incomplete: it may have been cut off while copying";
}

void ImportFlowTest::failuresShowOneMessageAndAddNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expectedEvent);
    // A stored account that must survive every failing row unchanged.
    _fixture->storeCodes({{.id = "kept", .sortOrder = 1}});
    (void)_controller();

    RecordingImportUi ui;
    LogCapture logs;
    QVERIFY(_import(ui, bytes));
    // Exactly one message, followed by the dialog closing, and nothing else.
    QCOMPARE(ui.events, (QStringList{expectedEvent, "close"}));
    QCOMPARE(idsOf(_controller().state()), QStringList{"kept"});
    QVERIFY(leaksNothing(logs.take(), password));
}

// A secret that is not Base32 could never give a code: such accounts are left out, and the
// user is told how many.
void ImportFlowTest::accountsWithInvalidSecretsAreSkippedAndCounted() {
    // "b" and "c" are skipped. "d" is kept, so the secret check accepts lower case and blanks.
    Json records = Json::array();
    records.push_back(account("a").toJson());
    records.push_back(recordWith(account("b"), "secret", "NOT BASE32!"));
    records.push_back(recordWith(account("c"), "secret", ""));
    records.push_back(recordWith(account("d"), "secret", "jbsw y3dp ehpk 3pxp"));

    RecordingImportUi ui;
    QVERIFY(_import(ui, envelopeOf(payloadOf(records))));
    QCOMPARE(ui.events, (QStringList{"close", "success: 2, 2 invalid secrets"}));
    QCOMPARE(idsOf(_controller().state()), (QStringList{"a", "d"}));
}

// A backup written by one installation and read by a fresh one must carry accounts, categories and
// the default label across.
void ImportFlowTest::roundTripBetweenInstallations() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("backup.tmsl"));
    QList<AuthCode> exported;
    {
        // The first installation: a custom category, a renamed default category, two accounts.
        CategoriesController& categories = _fixture->scope().categoriesControllerProvider();
        categories.addCategory(QStringLiteral("Work"), MaterialIcons::work, std::nullopt);
        // The only custom category is the one just added, so the first entry is "Work".
        const QString workId = categories.state().first().id();
        _fixture->scope().defaultCategoryLabelProvider().updateLabel(QStringLiteral("Home"));
        _controller().addCode(account("1"));
        _controller().addCode(inCategory(account("2"), "custom_" + workId));
        exported = _controller().state();
        (void)_fixture->scope().backupFileProvider().write(exported, password, path);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    // Another installation with its own config folder and an account of its own.
    _fixture.reset();
    _fixture = std::make_unique<AppScopeFixture>();
    _fixture->storeCodes({{.id = "theirs", .sortOrder = 3}});
    RecordingImportUi ui;
    QVERIFY(_import(ui, bytes));
    QCOMPARE(ui.events, successEvents(2, true));
    QCOMPARE(idsOf(_controller().state()), (QStringList{"theirs", "1", "2"}));
    for (qsizetype i = 0; i < exported.size(); ++i) {
        // Offset by one because "theirs" comes first.
        const AuthCode& imported = _controller().state()[i + 1];
        QCOMPARE(imported.name(), exported[i].name());
        QVERIFY(imported.secret() == exported[i].secret());
        QCOMPARE(imported.category().id(), exported[i].category().id());
    }
    const QList<CategoryData>& categories =
        _fixture->scope().categoriesControllerProvider().state();
    // Only "Work" arrives as a custom category; the renamed default arrives as the stored label
    // "Home".
    QCOMPARE(categories.size(), 1);
    QCOMPARE(categories.first().label(), QStringLiteral("Work"));
    QCOMPARE(_fixture->store.stored(labelKey), QStringLiteral("Home"));

    // The same file again adds nothing.
    RecordingImportUi again;
    // Every id is present, so nothing is added, yet the file's custom categories are still
    // reported.
    QVERIFY(_import(again, bytes));
    QCOMPARE(again.events, successEvents(0, true));
    QCOMPARE(_controller().state().size(), 3);

    // The next start shows the imported accounts under their categories' proper labels.
    QVERIFY(_fixture->store.waitForFileWrites(1));
    // restart rebuilds the scope from what was stored, as the next start of the program would.
    _fixture->restart();
    const QList<AuthCode>& restarted = _controller().state();
    QCOMPARE(idsOf(restarted), (QStringList{"theirs", "1", "2"}));
    QCOMPARE(restarted[1].category().label(), QStringLiteral("Home"));
    QCOMPARE(restarted[2].category().label(), QStringLiteral("Work"));
}

void ImportFlowTest::malformedFilesChangeNothing_data() {
    QTest::addColumn<QString>("path");

    // The corpus folder comes from the test-data environment variable; an empty or missing folder
    // fails the data function.
    const QDir corpus(qEnvironmentVariable("TAMSEL_TEST_DATA") + QStringLiteral("/backup_corpus"));
    const QStringList files = corpus.entryList({QStringLiteral("*.tmsl")}, QDir::Files);
    QVERIFY2(!files.isEmpty(), qPrintable(corpus.path()));
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

void ImportFlowTest::malformedFilesChangeNothing() {
    QFETCH(QString, path);
    _fixture->storeCodes({{.id = "kept", .sortOrder = 1}});
    _fixture->storeCustomCategories(QStringLiteral(R"([{"id":"h","label":"Home"}])"));
    (void)_controller();
    // The controller seals the plain list it loaded; that is the stored value to keep.
    QTRY_VERIFY(!_fixture->store.stored().startsWith(u'['));
    const QString storedCodes = _fixture->store.stored();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));

    RecordingImportUi ui;
    LogCapture logs;
    QVERIFY(_import(ui, file.readAll(), corpusPassword));
    // Exactly two events: one known message, then the close.
    QCOMPARE(ui.events.size(), 2);
    // Drops the "failure: " or "warning: " prefix to get the bare message.
    const QString message = ui.events.first().section(QStringLiteral(": "), 1);
    QVERIFY2(importMessages.contains(message), qPrintable(ui.events.first()));
    QCOMPARE(ui.events.last(), QStringLiteral("close"));
    QCOMPARE(idsOf(_controller().state()), QStringList{"kept"});
    // The stored accounts must match byte for byte what was there before the import.
    QCOMPARE(_fixture->store.stored(), storedCodes);
    QCOMPARE(_fixture->store.stored(categoriesKey),
             QStringLiteral(R"([{"id":"h","label":"Home"}])"));
    // Both the log and the events shown to the user are searched for the corpus password and the
    // secret.
    QVERIFY(leaksNothing(logs.take() + ui.events, corpusPassword));
}

// A category entry the list's reader would refuse is never stored: it would hide every category
// and, replacing a stored one, make the accounts in it unreadable. The rest of the file imports.
void ImportFlowTest::unreadableCategoriesOfTheFileAreSkipped_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("storedHasThatId");

    // Four unreadable entries, each tried with and without id 7 already stored: eight rows.
    const QList<std::pair<const char*, const char*>> entries{
        {"number label", R"({"id":"7","label":12})"},
        {"null label", R"({"id":"7","label":null})"},
        {"missing label", R"({"id":"7"})"},
        {"number id", R"({"id":7,"label":"Seven"})"}};
    for (const auto& [name, entry] : entries) {
        for (const bool stored : {false, true}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                QLatin1String(name),
                stored ? QStringLiteral("id 7 stored") : QStringLiteral("id 7 not stored"))))
                << QString::fromLatin1(entry) << stored;
        }
    }
}

void ImportFlowTest::unreadableCategoriesOfTheFileAreSkipped() {
    QFETCH(QString, entry);
    QFETCH(bool, storedHasThatId);
    const QString storedCategories = storedHasThatId
                                         ? QStringLiteral(R"([{"id":"7","label":"Travel"}])")
                                         : QStringLiteral(R"([{"id":"h","label":"Home"}])");
    // The kept account sits in the stored category, so a stored entry wrongly replaced would make
    // it unreadable after the restart.
    _fixture->storeCodes(
        {{.id = "kept", .category = QStringLiteral("custom_") + (storedHasThatId ? "7" : "h")}});
    _fixture->storeCustomCategories(storedCategories);
    // Restarted so the controllers load these stored values exactly as a program start would.
    _fixture->restart();
    (void)_controller();
    const Json categories = Json::array(
        {Json::parse(entry.toStdString()), Json::parse(R"({"id":"w","label":"Work"})")});

    RecordingImportUi ui;
    QVERIFY(_import(ui, envelopeOf(payloadOf(recordsOf({account("a")}), categories))));

    QCOMPARE(ui.events, successEvents(1));
    // The unreadable entry is dropped and "Work" is appended to the stored list; chopped(1)
    // removes the closing bracket so the entry can be added.
    const QString expected = storedCategories.chopped(1) + R"(,{"id":"w","label":"Work"}])";
    QCOMPARE(_fixture->store.stored(categoriesKey), expected);
    QVERIFY(_fixture->store.waitForFileWrites(1));
    // After a restart the kept account must still load without a load error, alongside the stored
    // category and "Work".
    _fixture->restart();
    QCOMPARE(idsOf(_controller().state()), (QStringList{"kept", "a"}));
    QCOMPARE(_controller().loadError(), QString());
    QCOMPARE(_fixture->scope().categoriesControllerProvider().state().size(), 2);
}

QTEST_GUILESS_MAIN(ImportFlowTest)
#include "import_flow_test.moc"
