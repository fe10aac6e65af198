/*
 * Tests the account store's persistence through a StorageFixture that stands in for its
 * preferences, key and file. A saved list must be stored sealed, so it is neither a JSON array nor
 * holds the secret, and it must load back equal after a restart; a plain list in the earlier
 * format must also load. A stored list that cannot be read must fail with an exact AppError text
 * and be copied under a set-aside key, where it stays through later saves and restarts. Saves made
 * in one turn must share a single file write, and its success or failure must reach every returned
 * future. A save still pending at restart must be finished.
 */
#include "domain/app_error.h"
#include "storage_fixture.h"
#include "test_accounts.h"

#include <QFile>
#include <QtTest>

#include <memory>

using namespace TestAccounts;

namespace {

// Sentinel that failureOf returns when nothing is thrown, so a QCOMPARE against it prints the real
// error text when a call fails instead of a bare false.
const QString noError = QStringLiteral("<no error>");

// Runs the action and turns a thrown AppError into its text. Other exception types are not caught,
// so they fail the test outright.
template <typename Action>
QString failureOf(Action&& action) {
    try {
        action();
    } catch (const AppError& error) {
        return error.text();
    }
    return noError;
}

// QFuture::waitForFinished rethrows an exception stored in the future, so a failed save gives back
// its AppError text here. The future is taken by value, and the copy shares the same state.
QString failureOf(QFuture<void> future) {
    return failureOf([&] { future.waitForFinished(); });
}

// How a test value reaches "auth_codes" before the next start reads it.
enum class Wrapping { AsIs, Sealed, SealedThenOneByteFlipped, SealedThenKeyLost };

// Decodes the Base64, XORs the lowest bit of the middle byte and encodes again. For a 40-byte
// blob, byte 20 changes. The text stays valid Base64, so loading fails with the "could not be
// opened" error rather than the Base64 error.
QString withOneByteFlipped(const QString& sealed) {
    QByteArray blob = QByteArray::fromBase64(sealed.toLatin1());
    blob[blob.size() / 2] = static_cast<char>(blob[blob.size() / 2] ^ 0x01);
    return QString::fromLatin1(blob.toBase64());
}

// Reparses the fixture's compact JSON, gives the account at index 1 an icon name that is not a
// predefined icon, and dumps it compact again. The list needs at least two accounts.
QByteArray withUnknownIconInSecondAccount(const QList<AuthCode>& codes) {
    nlohmann::json array = nlohmann::json::parse(StorageFixture::jsonOf(codes).toStdString());
    array[1]["predefinedIcon"] = "rocket";
    return QByteArray::fromStdString(array.dump());
}

// Long enough to be read in two halves at once; every name holds what could mislead a split.
QList<AuthCode> longList() {
    // Ids run "0" to "2999".
    QStringList ids;
    for (int index = 0; index < 3000; ++index)
        ids.append(QString::number(index));
    QList<AuthCode> codes = accounts(ids);
    for (AuthCode& code : codes)
        code = code.copyWith({.name = QStringLiteral("Mail, \"work\" [%1] {x}\\").arg(code.id())});
    return codes;
}

// The text of a list with `what` put between two accounts near a fraction of the way in.
QByteArray withInsertedAt(QByteArray text, double fraction, const QByteArray& what) {
    // The search for ",{" starts at fraction × size. With 100,000 bytes and 0.9 it starts at byte
    // 90,000. Names never contain ",{", so a match is always an element separator, and inserting
    // at at + 1 puts `what` just after the comma, before the next object.
    const auto at = text.indexOf(",{", static_cast<qsizetype>(fraction * double(text.size())));
    return text.insert(at + 1, what);
}

// Same as withUnknownIconInSecondAccount, but for any index.
QByteArray withUnknownIconAt(const QList<AuthCode>& codes, qsizetype index) {
    nlohmann::json array = nlohmann::json::parse(StorageFixture::jsonOf(codes).toStdString());
    array[index]["predefinedIcon"] = "rocket";
    return QByteArray::fromStdString(array.dump());
}

} // namespace

// QTest data columns and QFETCH need these types to be registered as metatypes.
Q_DECLARE_METATYPE(AuthCode)
Q_DECLARE_METATYPE(Wrapping)

class AccountStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { _fixture.reset(); }

    void absentListLoadsEmpty();
    void savedListIsSealedAndLoadsAgain_data();
    void savedListIsSealedAndLoadsAgain();
    void plainListOfEarlierVersionLoads();
    void unreadableListIsSetAsideAndOutlivesSaves_data();
    void unreadableListIsSetAsideAndOutlivesSaves();
    void differentUnreadableListDoesNotReplaceTheKeptOne();
    void savesOfOneTurnWriteTheFileOnce();
    void failedWriteReachesEveryCaller();
    void saveStartedJustBeforeQuittingIsKept();

private:
    // Looked up on every call, so after restart() it reaches the fixture's new store rather than
    // the old one.
    [[nodiscard]] AccountStore& _store() { return _fixture->accounts(); }

    // Built fresh in init and dropped in cleanup, so no test sees another's stored values.
    std::unique_ptr<StorageFixture> _fixture;
};

void AccountStoreTest::init() {
    _fixture = std::make_unique<StorageFixture>();
    QVERIFY(_fixture->isValid());
}

void AccountStoreTest::absentListLoadsEmpty() {
    // With nothing stored, the load gives an empty list and nothing is set aside or written under
    // the unreadable key.
    QVERIFY(_store().loadCodes().isEmpty());
    QVERIFY(!_store().setAsideKey());
    QCOMPARE(_fixture->stored(StorageFixture::unreadableKey), StorageFixture::absent);
}

void AccountStoreTest::savedListIsSealedAndLoadsAgain_data() {
    QTest::addColumn<QList<AuthCode>>("codes");

    QTest::newRow("no accounts") << QList<AuthCode>{};
    QTest::newRow("one account without icons")
        << QList<AuthCode>{account(QStringLiteral("1"))
                               .copyWith({
                                   .customIconUrl = AuthCodeChanges::cleared<QString>(),
                                   .predefinedIcon = AuthCodeChanges::cleared<AuthCodeIcon>(),
                               })};
    // The manual order is the list order, whatever the numbers say.
    QTest::newRow("accounts in manual order, fields differing") << QList<AuthCode>{
        account(QStringLiteral("c"), 5),
        account(QStringLiteral("a"), -1)
            .copyWith({.currentCode = QStringLiteral("000001"),
                       .validUntil = DateTime::fromMicroseconds(1705311045123456, true),
                       .customIconUrl = QStringLiteral("https://example.com/a.png"),
                       .predefinedIcon = AuthCodeIcon::creditCard}),
        account(QStringLiteral("b"), 2).copyWith({.color = 0x00000000u}),
    };
    // Long enough that the store reads it in two halves.
    QTest::newRow("3,000 accounts, names with commas, quotes and brackets") << longList();
}

void AccountStoreTest::savedListIsSealedAndLoadsAgain() {
    QFETCH(QList<AuthCode>, codes);

    const QFuture<void> saved = _store().saveCodes(codes);
    // Saving finishes asynchronously, so QTRY_VERIFY runs the event loop until the future
    // completes or the timeout ends.
    QTRY_VERIFY(saved.isFinished());
    QCOMPARE(failureOf(saved), noError);

    const QString stored = _fixture->stored();
    QVERIFY(stored != StorageFixture::absent);
    // A stored value starting with '[' would be the unsealed JSON array.
    QVERIFY(!stored.startsWith(u'['));
    QVERIFY(!stored.contains(secret));
    // The file on disk is checked as well as the stored value, so the secret must not appear in
    // either one.
    QFile file(_fixture->filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(secret.toUtf8()));
    // Compact JSON in list order; an empty list is "[]".
    QVERIFY(_fixture->openStored() == StorageFixture::jsonOf(codes));

    // A restart makes the load read what was persisted rather than what the old store holds in
    // memory.
    _fixture->restart();
    const QList<AuthCode> loaded = _fixture->accounts().loadCodes();
    // Comparing ids first gives a readable diff when only the order is wrong, before the full
    // equality check.
    QCOMPARE(idsOf(loaded), idsOf(codes));
    QVERIFY(loaded == codes);
}

void AccountStoreTest::plainListOfEarlierVersionLoads() {
    const QList<AuthCode> codes = accounts({QStringLiteral("b"), QStringLiteral("a")});
    // The JSON is written directly under the codes key, unsealed, the way the earlier format kept
    // it.
    _fixture->preferences().setString(StorageFixture::codesKey,
                                      QString::fromUtf8(StorageFixture::jsonOf(codes)));

    const QList<AuthCode> loaded = _store().loadCodes();

    QCOMPARE(idsOf(loaded), idsOf(codes));
    QVERIFY(loaded == codes);
    // A plain list that loads is not treated as unreadable, so no set-aside key is reported.
    QVERIFY(!_store().setAsideKey());
}

void AccountStoreTest::unreadableListIsSetAsideAndOutlivesSaves_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Wrapping>("wrapping");
    QTest::addColumn<QString>("error");

    const QByteArray twoAccounts =
        StorageFixture::jsonOf(accounts({QStringLiteral("a"), QStringLiteral("b")}));
    // Shared by rows where the seal cannot be opened.
    const QString notOpened = QStringLiteral("Exception: The protected data could not be opened: "
                                             "the key does not match or the data was changed");

    QTest::newRow("one byte of the sealed list flipped")
        << twoAccounts << Wrapping::SealedThenOneByteFlipped << notOpened;
    QTest::newRow("sealed with a key the secret store no longer holds")
        << twoAccounts << Wrapping::SealedThenKeyLost
        << QStringLiteral("Exception: The key of the protected data is missing: the secret "
                          "service holds no \"store-key\" and there is no key file at <key file>");
    // Sealing succeeds here; the failure comes from the decoded account, not from the seal.
    QTest::newRow("one account with an unknown predefinedIcon")
        << withUnknownIconInSecondAccount(accounts({QStringLiteral("a"), QStringLiteral("b")}))
        << Wrapping::Sealed
        << QStringLiteral("FormatException: Account member \"predefinedIcon\" is not the name of a "
                          "predefined icon");
    // The JSON is cut off and stored unsealed.
    QTest::newRow("plain text that is not JSON")
        << QByteArray(R"([{"id":"a")") << Wrapping::AsIs
        << QStringLiteral("Exception: The stored account list is not valid JSON");
    QTest::newRow("sealed JSON that is not an array")
        << QByteArray(R"({"id":"a"})") << Wrapping::Sealed
        << QStringLiteral("Exception: The stored account list is not a JSON array");
    // A long list is read in two halves; what fails is what fails when it is read in one go.
    const QList<AuthCode> many = longList();
    const QString unknownIcon = QStringLiteral(
        "FormatException: Account member \"predefinedIcon\" is not the name of a predefined icon");
    const QString notJson = QStringLiteral("Exception: The stored account list is not valid JSON");
    // The icon sits at index 2998 of 3000, in the second half of the list.
    QTest::newRow("long list, unknown predefinedIcon near the end")
        << withUnknownIconAt(many, many.size() - 2) << Wrapping::Sealed << unknownIcon;
    QTest::newRow("long list, not JSON near the end")
        << withInsertedAt(StorageFixture::jsonOf(many), 0.9, "x") << Wrapping::Sealed << notJson;
    // The text has both faults. The expected error is the JSON one, so a syntax error anywhere
    // wins over an earlier icon error.
    QTest::newRow("long list, unknown icon first, then not JSON")
        << withInsertedAt(withUnknownIconAt(many, 1), 0.9, "x") << Wrapping::Sealed << notJson;
    // Inserting "," makes ",," in the middle, an empty element where the two halves meet.
    QTest::newRow("long list, an empty element in the middle")
        << withInsertedAt(StorageFixture::jsonOf(many), 0.5, ",") << Wrapping::Sealed << notJson;
    QTest::newRow("neither plain nor Base64")
        << QByteArray("%%%") << Wrapping::AsIs
        << QStringLiteral("Exception: The stored account list is not valid Base64");
}

void AccountStoreTest::unreadableListIsSetAsideAndOutlivesSaves() {
    QFETCH(QByteArray, text);
    QFETCH(Wrapping, wrapping);
    QFETCH(QString, error);

    // AsIs rows store the bytes unchanged. Every other row is sealed with the fixture's key first.
    QString raw = QString::fromUtf8(text);
    if (wrapping != Wrapping::AsIs)
        raw = _fixture->seal(text);
    if (wrapping == Wrapping::SealedThenOneByteFlipped)
        raw = withOneByteFlipped(raw);
    // The value is written before the restart, so the new store finds it when it starts.
    _fixture->preferences().setString(StorageFixture::codesKey, raw);
    if (wrapping == Wrapping::SealedThenKeyLost)
        _fixture->restartWithoutKey();
    else
        _fixture->restart();

    // The placeholder is replaced with the fixture's key file path before comparing, because that
    // path belongs to this fixture.
    QCOMPARE(failureOf([&] { (void)_store().loadCodes(); }),
             error.replace(QStringLiteral("<key file>"), _fixture->keyFilePath()));
    // After the failure the store reports the set-aside key, the copy there matches raw exactly,
    // and the codes key itself is left holding raw.
    QCOMPARE(_store().setAsideKey().value_or(QString()), StorageFixture::unreadableKey);
    QCOMPARE(_fixture->stored(StorageFixture::unreadableKey), raw);
    QCOMPARE(_fixture->stored(), raw);

    // The next save replaces the list, as the controller's first change does after a failed
    // load; the unreadable bytes stay where they were put.
    const QFuture<void> saved = _store().saveCodes(accounts({QStringLiteral("new")}));
    QTRY_VERIFY(saved.isFinished());
    QCOMPARE(failureOf(saved), noError);
    // The save must not overwrite or remove the set-aside copy, either in memory or after a
    // restart.
    QCOMPARE(_fixture->stored(StorageFixture::unreadableKey), raw);
    _fixture->restart();
    QCOMPARE(_fixture->stored(StorageFixture::unreadableKey), raw);
    QCOMPARE(idsOf(_fixture->accounts().loadCodes()), QStringList{QStringLiteral("new")});
}

void AccountStoreTest::differentUnreadableListDoesNotReplaceTheKeptOne() {
    // A sealed empty list with one byte flipped, so it fails when it is opened.
    const QString first = withOneByteFlipped(_fixture->seal("[]"));
    _fixture->preferences().setString(StorageFixture::codesKey, first);
    QVERIFY(failureOf([&] { (void)_store().loadCodes(); }) != noError);
    _fixture->restart();
    // The same value failing again at the next start is kept once.
    QVERIFY(failureOf([&] { (void)_store().loadCodes(); }) != noError);
    QCOMPARE(_store().setAsideKey().value_or(QString()), StorageFixture::unreadableKey);

    // A value that is different and also unreadable, stored without a restart.
    const QString second = QStringLiteral("%%%");
    _fixture->preferences().setString(StorageFixture::codesKey, second);
    QVERIFY(failureOf([&] { (void)_store().loadCodes(); }) != noError);

    // The different value goes under the unreadable key followed by "_" and a suffix, so the first
    // copy is kept unchanged.
    const QString secondKey = _store().setAsideKey().value_or(QString());
    QVERIFY2(secondKey.startsWith(StorageFixture::unreadableKey + u'_'), qPrintable(secondKey));
    QCOMPARE(_fixture->stored(secondKey), second);
    QCOMPARE(_fixture->stored(StorageFixture::unreadableKey), first);
    // Both copies must survive a restart.
    _fixture->restart();
    QCOMPARE(_fixture->stored(secondKey), second);
    QCOMPARE(_fixture->stored(StorageFixture::unreadableKey), first);
}

void AccountStoreTest::savesOfOneTurnWriteTheFileOnce() {
    const QList<QList<AuthCode>> lists = {
        accounts({QStringLiteral("a")}),
        accounts({QStringLiteral("a"), QStringLiteral("b")}),
        {},
        accounts({QStringLiteral("c"), QStringLiteral("a")}),
    };
    // Baseline, because the fixture may already have written during setup.
    const int writesBefore = _fixture->fileWrites();

    int continued = 0;
    QList<QFuture<void>> saves;
    for (const QList<AuthCode>& codes : lists) {
        saves.append(_store().saveCodes(codes));
        // Each caller attaches its own continuation; none may replace another's.
        saves.last().then([&continued] { ++continued; });
    }
    // Right after the calls nothing has been written yet, so the saves are put off until a later
    // turn.
    QCOMPARE(_fixture->fileWrites(), writesBefore);

    // Waits until all four continuations have run, which shows that each one was kept.
    QTRY_COMPARE(continued, lists.size());
    for (const QFuture<void>& save : saves)
        QCOMPARE(failureOf(save), noError);
    // The four saves result in exactly one write, and the list loaded after the restart is the
    // last one, "c" then "a".
    QCOMPARE(_fixture->fileWrites(), writesBefore + 1);
    _fixture->restart();
    QCOMPARE(idsOf(_fixture->accounts().loadCodes()), idsOf(lists.last()));
}

void AccountStoreTest::failedWriteReachesEveryCaller() {
    // Every file write in the fixture fails from this point on.
    _fixture->setWritesFail(true);

    const QFuture<void> first = _store().saveCodes(accounts({QStringLiteral("a")}));
    const QFuture<void> second = _store().saveCodes(accounts({QStringLiteral("b")}));

    QTRY_VERIFY(first.isFinished() && second.isFinished());
    // Both futures must carry the same error: "Exception: " followed by the fixture's write
    // failure text.
    const QString expected = QStringLiteral("Exception: ") + StorageFixture::writeFailure;
    QCOMPARE(failureOf(first), expected);
    QCOMPARE(failureOf(second), expected);
}

void AccountStoreTest::saveStartedJustBeforeQuittingIsKept() {
    const QFuture<void> saved = _store().saveCodes(accounts({QStringLiteral("last")}));

    // The restart comes without running the event loop, so the pending save must be completed
    // while the old store shuts down.
    _fixture->restart();

    // Plain QVERIFY, not QTRY: the future must already be finished when restart returns.
    QVERIFY(saved.isFinished());
    QCOMPARE(failureOf(saved), noError);
    QCOMPARE(idsOf(_fixture->accounts().loadCodes()), QStringList{QStringLiteral("last")});
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(AccountStoreTest)
#include "account_store_test.moc"
