/*
 * Tests AuthCodesController on top of a StorageFixture that seals the account list into
 * preferences and counts file writes. init builds a fresh fixture for each test and data row, and
 * _startWith stores a sealed list, restarts and constructs the controller on it. The tests cover
 * several behaviours: each edit notifies once and starts a save it does not wait for, reorders
 * renumber 0..n-1, and added accounts are numbered after the largest. They also cover sealing of a
 * plain stored list, setting aside data that cannot be opened, and batching many updates into one
 * write. The last group checks the save outliving the controller, a silent keyring holding back
 * changes, and restoring set-aside accounts.
 */
#include "state/auth_codes_controller.h"
#include "storage_fixture.h"
#include "test_accounts.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace TestAccounts;

namespace {

using Operation = std::function<void(AuthCodesController&)>;

// How the list sits in preferences before a start: not there, sealed, or as plain JSON.
enum class StoredForm { Absent, Sealed, Plain };

// Functions, not globals: an account needs the default category, itself a global.
AuthCode one() {
    // Numbered 1, 2 and 3 so that addCode must give a new account 4.
    return account(QStringLiteral("1"), 1);
}
AuthCode two() {
    return account(QStringLiteral("2"), 2);
}
// A second account with the first one's id, as an import can leave behind.
AuthCode oneAgain() {
    // Shares id "1" with one() but differs in number and name, so operations by id must touch
    // both.
    return account(QStringLiteral("1"), 3).copyWith({.name = QStringLiteral("Example (again)")});
}

} // namespace

// Registered so these types can travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(AuthCode)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(StoredForm)

class AuthCodesControllerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void operationReplacesNotifiesOnceAndSaves_data();
    void operationReplacesNotifiesOnceAndSaves();
    void reorderMovesOneAccountAndRenumbers_data();
    void reorderMovesOneAccountAndRenumbers();
    void addedAccountIsNumberedAfterTheLargest_data();
    void addedAccountIsNumberedAfterTheLargest();
    void initialLoadSealsOnlyAPlainList_data();
    void initialLoadSealsOnlyAPlainList();
    void failedInitialLoadLeavesStoredBytesIntact();
    void stepChangeReplacesPerAccountButWritesOnce();
    void saveOutlivesTheController();
    void silentKeyringHoldsTheStoredList_data();
    void silentKeyringHoldsTheStoredList();
    void restoreBringsSetAsideAccountsBackOnce();

private:
    // Leaves the list in the store as a previous run did, starts the program again and waits
    // for the save that the initial load makes. False when the list did not come back.
    [[nodiscard]] bool _startWith(const QList<AuthCode>& stored);
    // Valid only once a test has built _ctl, through _startWith or directly.
    [[nodiscard]] AuthCodesController& _controller() { return *_ctl; }

    // cleanup destroys _ctl before _fixture, since the controller is built on the fixture's
    // accounts storage.
    std::unique_ptr<StorageFixture> _fixture;
    std::unique_ptr<AuthCodesController> _ctl;
};

// Qt calls init before every test function and every data row, so no state leaks between rows.
void AuthCodesControllerTest::init() {
    _fixture = std::make_unique<StorageFixture>();
    QVERIFY(_fixture->isValid());
}

void AuthCodesControllerTest::cleanup() {
    _ctl.reset();
    _fixture.reset();
}

bool AuthCodesControllerTest::_startWith(const QList<AuthCode>& stored) {
    _fixture->preferences().setString(StorageFixture::codesKey,
                                      _fixture->seal(StorageFixture::jsonOf(stored)));
    _fixture->restart();
    _ctl = std::make_unique<AuthCodesController>(_fixture->accounts());
    // Compares whole records, so any field that does not survive the sealed round trip makes this
    // false.
    return _ctl->state() == stored;
}

void AuthCodesControllerTest::operationReplacesNotifiesOnceAndSaves_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QList<AuthCode>>("expected");

    // Every row below starts from this list.
    const QList<AuthCode> before{one(), two(), oneAgain()};
    const quint32 green = 0xFF43A047u;
    const AuthCode edited =
        account(QStringLiteral("1"), 99)
            .copyWith({.name = QStringLiteral("Renamed"), .currentCode = QStringLiteral("654321")});
    const AuthCode added = account(QStringLiteral("3"), 0);

    // Both records with id "1" become the edited one, its number 99 kept rather than renumbered.
    QTest::newRow("updateCode replaces every match by the record, its sortOrder included")
        << Operation([=](AuthCodesController& c) { c.updateCode(edited); })
        << QList<AuthCode>{edited, two(), edited};
    // Nothing matches and the list stays as it was, yet the test still expects one notification
    // and one save.
    QTest::newRow("updateCode with an unknown id")
        << Operation([](AuthCodesController& c) { c.updateCode(account(QStringLiteral("9"))); })
        << before;
    QTest::newRow("updateCodeColor recolours every match and nothing else")
        << Operation([=](AuthCodesController& c) { c.updateCodeColor(QStringLiteral("1"), green); })
        << QList<AuthCode>{one().copyWith({.color = green}), two(),
                           oneAgain().copyWith({.color = green})};
    QTest::newRow("deleteCode removes every match")
        << Operation([](AuthCodesController& c) { c.deleteCode(QStringLiteral("1")); })
        << QList<AuthCode>{two()};
    QTest::newRow("deleteCode with an unknown id")
        << Operation([](AuthCodesController& c) { c.deleteCode(QStringLiteral("9")); }) << before;
    QTest::newRow("deleteAllCodes")
        << Operation([](AuthCodesController& c) { c.deleteAllCodes(); }) << QList<AuthCode>{};
    // added carries number 0, which addCode replaces with the largest, 3, plus one.
    QTest::newRow("addCode appends")
        << Operation([=](AuthCodesController& c) { c.addCode(added); })
        << QList<AuthCode>{one(), two(), oneAgain(), added.copyWith({.sortOrder = 4})};
    // oneAgain moves to the front and all three are renumbered 0, 1, 2.
    QTest::newRow("reorderCodes") << Operation([](AuthCodesController& c) { c.reorderCodes(2, 0); })
                                  << QList<AuthCode>{oneAgain().copyWith({.sortOrder = 0}),
                                                     one().copyWith({.sortOrder = 1}),
                                                     two().copyWith({.sortOrder = 2})};
}

void AuthCodesControllerTest::operationReplacesNotifiesOnceAndSaves() {
    QFETCH(Operation, operation);
    QFETCH(QList<AuthCode>, expected);
    const QList<AuthCode> before{one(), two(), oneAgain()};
    QVERIFY(_startWith(before));
    // handedOut is compared later with before, showing that a list returned earlier is not changed
    // by the operation.
    const QList<AuthCode> handedOut = _controller().state();
    QList<QList<AuthCode>> notified;
    // Records the state as seen inside each notification, to prove it is already the new list when
    // stateChanged fires.
    connect(_ctl.get(), &AuthCodesController::stateChanged, this,
            [&] { notified.append(_controller().state()); });
    const QSignalSpy edited(_ctl.get(), &AuthCodesController::accountsEdited);
    const int writes = _fixture->fileWrites();

    operation(_controller());

    QCOMPARE(notified.size(), 1);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(idsOf(notified.first()), idsOf(expected));
    QVERIFY(notified.first() == expected);
    QVERIFY(_controller().state() == expected);
    QVERIFY(handedOut == before);
    // The save is started, not waited for.
    QCOMPARE(_fixture->fileWrites(), writes);
    // Exactly one write must follow, and the stored bytes, once opened, must equal the expected
    // list's JSON.
    QVERIFY(_fixture->waitForFileWrites(writes + 1));
    QVERIFY(_fixture->openStored() == StorageFixture::jsonOf(expected));
}

void AuthCodesControllerTest::reorderMovesOneAccountAndRenumbers_data() {
    QTest::addColumn<int>("oldIndex");
    QTest::addColumn<int>("newIndex");
    QTest::addColumn<QStringList>("order");

    // The new index counts slots in the list before removal: taking A from A, B, C, D and dropping
    // it at slot 2, before C, gives B, A, C, D.
    QTest::newRow("(0, 2) first after second") << 0 << 2 << QStringList{"B", "A", "C", "D"};
    QTest::newRow("(0, 4) first to the end") << 0 << 4 << QStringList{"B", "C", "D", "A"};
    QTest::newRow("(3, 0) last to the front") << 3 << 0 << QStringList{"D", "A", "B", "C"};
    QTest::newRow("(2, 0) third to the front") << 2 << 0 << QStringList{"C", "A", "B", "D"};
    // Slots 1 and 2 are both just before or after B itself, so neither moves anything.
    QTest::newRow("(1, 1) dropped where it was") << 1 << 1 << QStringList{"A", "B", "C", "D"};
    QTest::newRow("(1, 2) dropped just after itself") << 1 << 2 << QStringList{"A", "B", "C", "D"};
}

void AuthCodesControllerTest::reorderMovesOneAccountAndRenumbers() {
    QFETCH(int, oldIndex);
    QFETCH(int, newIndex);
    QFETCH(QStringList, order);
    // Starting numbers 10 to 40 are replaced by positions 0 to 3 in memory and in the store alike.
    QVERIFY(_startWith(accounts({"A", "B", "C", "D"}, {10, 20, 30, 40})));
    const int writes = _fixture->fileWrites();

    _controller().reorderCodes(oldIndex, newIndex);

    const QList<qint64> positions{0, 1, 2, 3};
    QCOMPARE(idsOf(_controller().state()), order);
    QCOMPARE(sortOrdersOf(_controller().state()), positions);
    QVERIFY(_fixture->waitForFileWrites(writes + 1));
    const QList<AuthCode> stored = _fixture->storedCodes();
    QCOMPARE(idsOf(stored), order);
    QCOMPARE(sortOrdersOf(stored), positions);
}

void AuthCodesControllerTest::addedAccountIsNumberedAfterTheLargest_data() {
    QTest::addColumn<QList<qint64>>("storedNumbers");
    QTest::addColumn<bool>("reorderFirst");
    QTest::addColumn<qint64>("expected");

    // With no accounts the new one gets 1, as if the largest were 0.
    QTest::newRow("empty list") << QList<qint64>{} << false << qint64(1);
    // The reorder renumbers 5, 9, 7 to 0, 1, 2, so the next number is 3, not 10.
    QTest::newRow("after a reorder of three") << QList<qint64>{5, 9, 7} << true << qint64(3);
    QTest::newRow("largest not last") << QList<qint64>{4, 9, 2} << false << qint64(10);
    // The largest, -3, plus one gives -2; numbering is not clamped at zero.
    QTest::newRow("only negative numbers") << QList<qint64>{-5, -3} << false << qint64(-2);
}

void AuthCodesControllerTest::addedAccountIsNumberedAfterTheLargest() {
    QFETCH(QList<qint64>, storedNumbers);
    QFETCH(bool, reorderFirst);
    QFETCH(qint64, expected);
    QStringList ids;
    for (qsizetype i = 0; i < storedNumbers.size(); ++i)
        ids.append(QString::number(i));
    QVERIFY(_startWith(accounts(ids, storedNumbers)));
    if (reorderFirst)
        _controller().reorderCodes(0, 1);
    const QList<AuthCode> before = _controller().state();
    // Its own number 1000 is ignored; it must come out as expected.
    const AuthCode added = account(QStringLiteral("new"), 1000);

    _controller().addCode(added);

    const QList<AuthCode> after = _controller().state();
    QCOMPARE(after.size(), before.size() + 1);
    // The accounts already there are neither moved nor renumbered by the add.
    QVERIFY(after.mid(0, before.size()) == before);
    QCOMPARE(after.last().sortOrder(), expected);
    QVERIFY(after.last() == added.copyWith({.sortOrder = expected}));
}

void AuthCodesControllerTest::initialLoadSealsOnlyAPlainList_data() {
    QTest::addColumn<StoredForm>("form");
    QTest::addColumn<QList<AuthCode>>("codes");
    QTest::addColumn<int>("writes");

    QTest::newRow("nothing stored: nothing written")
        << StoredForm::Absent << QList<AuthCode>{} << 0;
    QTest::newRow("sealed list: nothing written")
        << StoredForm::Sealed << accounts({"b", "a"}, {7, 3}) << 0;
    QTest::newRow("plain list of an earlier version: sealed at once")
        << StoredForm::Plain << accounts({"b", "a"}, {7, 3}) << 1;
}

void AuthCodesControllerTest::initialLoadSealsOnlyAPlainList() {
    QFETCH(StoredForm, form);
    QFETCH(QList<AuthCode>, codes);
    QFETCH(int, writes);
    const QByteArray json = StorageFixture::jsonOf(codes);
    if (form != StoredForm::Absent) {
        _fixture->preferences().setString(StorageFixture::codesKey, form == StoredForm::Plain
                                                                        ? QString::fromUtf8(json)
                                                                        : _fixture->seal(json));
    }
    _fixture->restart();
    const int writesBefore = _fixture->fileWrites();

    _ctl = std::make_unique<AuthCodesController>(_fixture->accounts());

    QCOMPARE(idsOf(_controller().state()), idsOf(codes));
    QVERIFY(_controller().state() == codes);
    QCOMPARE(_controller().loadError(), QString());
    // Gives any save the load might start time to happen before writes are counted.
    QTest::qWait(50);
    QCOMPARE(_fixture->fileWrites() - writesBefore, writes);
    if (form != StoredForm::Absent) {
        // The stored value no longer starts with a JSON array, and opening it gives back the
        // original JSON bytes.
        QVERIFY(!_fixture->stored().startsWith(u'['));
        QVERIFY(_fixture->openStored() == json);
    }
}

void AuthCodesControllerTest::failedInitialLoadLeavesStoredBytesIntact() {
    QByteArray blob =
        QByteArray::fromBase64(_fixture->seal(StorageFixture::jsonOf(accounts({"a"}))).toLatin1());
    // Flipping the top bit of the last byte leaves the value valid base64 but makes the sealed
    // data fail to open.
    blob[blob.size() - 1] = static_cast<char>(blob[blob.size() - 1] ^ 0x80);
    const QString unreadable = QString::fromLatin1(blob.toBase64());
    _fixture->preferences().setString(StorageFixture::codesKey, unreadable);
    _fixture->restart();

    _ctl = std::make_unique<AuthCodesController>(_fixture->accounts());

    QVERIFY(_controller().state().isEmpty());
    QCOMPARE(_controller().loadError(),
             QStringLiteral("Exception: The protected data could not be opened: the key does "
                            "not match or the data was changed"));
    // The data that could not be opened is kept under unreadableKey.
    QCOMPARE(_fixture->accounts().setAsideKey().value_or(QString()), StorageFixture::unreadableKey);
    // Quitting now writes whatever is pending: the empty list must not be among it.
    _ctl.reset();
    _fixture->restart();
    // After the controller is gone and the program restarts, the main entry still holds the
    // unreadable data and the set-aside copy equals it.
    QCOMPARE(_fixture->stored(), unreadable);
    QCOMPARE(_fixture->stored(StorageFixture::unreadableKey), unreadable);

    // The next start fails the same way; the first change then replaces the list.
    _ctl = std::make_unique<AuthCodesController>(_fixture->accounts());
    QVERIFY(!_controller().loadError().isEmpty());
    const int writes = _fixture->fileWrites();
    _controller().addCode(account(QStringLiteral("new")));
    QVERIFY(_fixture->waitForFileWrites(writes + 1));
    // The first change replaces the main entry with the new list; the set-aside copy stays, also
    // across the next restart.
    QCOMPARE(idsOf(_fixture->storedCodes()), QStringList{QStringLiteral("new")});
    QCOMPARE(_fixture->stored(StorageFixture::unreadableKey), unreadable);
    _ctl.reset();
    _fixture->restart();
    QCOMPARE(_fixture->stored(StorageFixture::unreadableKey), unreadable);
}

void AuthCodesControllerTest::stepChangeReplacesPerAccountButWritesOnce() {
    constexpr int count = 1000;
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(QString::number(i));
    QVERIFY(_startWith(accounts(ids)));
    // One stateChanged per update is expected, 1000 in all.
    QSignalSpy replaced(_ctl.get(), &AuthCodesController::stateChanged);
    const QString nextCode = QStringLiteral("654321");
    const int writes = _fixture->fileWrites();

    // What the live refresh does when a new step begins: one update per account, in one turn.
    const QList<AuthCode> current = _controller().state();
    for (const AuthCode& code : current)
        _controller().updateCode(code.copyWith({.currentCode = nextCode}));

    QCOMPARE(replaced.count(), count);
    QVERIFY(_fixture->waitForFileWrites(writes + 1));
    // Events are processed after the first write so that a second write, if one were queued, would
    // show in the count.
    QCoreApplication::processEvents();
    QCOMPARE(_fixture->fileWrites(), writes + 1);
    const QList<AuthCode> stored = _fixture->storedCodes();
    QCOMPARE(idsOf(stored), ids);
    // Every stored account carries the new code.
    QCOMPARE(static_cast<int>(std::ranges::count(stored, nextCode, &AuthCode::currentCode)), count);
}

void AuthCodesControllerTest::saveOutlivesTheController() {
    QVERIFY(_startWith({}));
    const int writes = _fixture->fileWrites();
    // The save started here must complete even though the controller is destroyed right after.
    _controller().addCode(account(QStringLiteral("last")));

    _ctl.reset();

    QVERIFY(_fixture->waitForFileWrites(writes + 1));
    QCOMPARE(idsOf(_fixture->storedCodes()), QStringList{QStringLiteral("last")});
}

void AuthCodesControllerTest::silentKeyringHoldsTheStoredList_data() {
    QTest::addColumn<bool>("unlockPromptAnswers");

    // Two ways the keyring stops being silent: its prompt delivers an answer, or it becomes
    // responsive and the user retries the load.
    QTest::newRow("the unlock prompt is finished") << true;
    QTest::newRow("the user asks to try again") << false;
}

// A keyring still waiting for its unlock prompt leaves the stored list where it is, refuses
// every change that would be written over it, and brings it back once it answers.
void AuthCodesControllerTest::silentKeyringHoldsTheStoredList() {
    QFETCH(bool, unlockPromptAnswers);
    const QList<AuthCode> stored = accounts({"a", "b"});
    QVERIFY(_startWith(stored));
    _ctl.reset();
    // The sealed bytes of the first run, compared later to show the silent start left them
    // untouched.
    const QString sealed = _fixture->stored();
    _fixture->secretStore().silent = true;
    _fixture->restart();

    _ctl = std::make_unique<AuthCodesController>(_fixture->accounts());
    QVERIFY(_controller().waitingForKey());
    QVERIFY(_controller().state().isEmpty());
    const int writes = _fixture->fileWrites();
    // Both the add and the delete-all must be refused: the state stays empty and nothing is
    // written, set aside or given a key file.
    _controller().addCode(account(QStringLiteral("new")));
    _controller().deleteAllCodes();
    QTest::qWait(20);
    QVERIFY(_controller().state().isEmpty());
    QCOMPARE(_fixture->fileWrites(), writes);
    QCOMPARE(_fixture->stored(), sealed);
    QVERIFY(_fixture->accounts().setAsideKeys().isEmpty());
    QVERIFY(!QFile::exists(_fixture->keyFilePath()));

    QSignalSpy statusChanges(&_controller(), &AuthCodesController::loadStatusChanged);
    if (unlockPromptAnswers) {
        _fixture->secretStore().answer();
    } else {
        _fixture->secretStore().silent = false;
        _controller().retryLoad();
    }
    // Polled, since the list comes back asynchronously once the keyring responds; exactly one
    // loadStatusChanged must mark it.
    QTRY_COMPARE(_controller().state(), stored);
    QVERIFY(!_controller().waitingForKey());
    QVERIFY(_controller().loadError().isEmpty());
    QCOMPARE(statusChanges.size(), 1);
}

// A list set aside because the keyring held another key comes back once the keyring holds the
// right one again, merged with what was added meanwhile, each account once.
void AuthCodesControllerTest::restoreBringsSetAsideAccountsBackOnce() {
    const QList<AuthCode> stored = accounts({"a", "b"});
    QVERIFY(_startWith(stored));
    _ctl.reset();
    const std::optional<QByteArray> rightKey = _fixture->secretStore().key;
    // A different 32-byte key makes the stored list unreadable, so it is set aside on start.
    _fixture->secretStore().key = QByteArray(32, 'w');
    _fixture->restart();
    _ctl = std::make_unique<AuthCodesController>(_fixture->accounts());
    QVERIFY(!_controller().loadError().isEmpty());
    QVERIFY(!_controller().waitingForKey());
    QCOMPARE(_fixture->accounts().setAsideKeys(), QStringList{StorageFixture::unreadableKey});

    // Meanwhile the user adds a new account and types one of the lost ones in again.
    _controller().addCode(account(QStringLiteral("c")));
    _controller().addCode(stored.first());
    // With the wrong key still in place the restore fails, returns 0 and keeps the set-aside
    // entry.
    const AuthCodesController::Restored tooEarly = _controller().restoreSetAside();
    QCOMPARE(tooEarly.accounts, 0);
    QVERIFY(!tooEarly.failure.isEmpty());
    QCOMPARE(_fixture->accounts().setAsideKeys(), QStringList{StorageFixture::unreadableKey});

    _fixture->secretStore().key = rightKey;
    const AuthCodesController::Restored restored = _controller().restoreSetAside();
    // Only b counts as restored: a was typed in again, so it stays where it is and b goes after
    // it, giving c, a, b.
    QCOMPARE(restored.accounts, 1);
    QVERIFY(restored.failure.isEmpty());
    QCOMPARE(idsOf(_controller().state()), (QStringList{"c", "a", "b"}));
    // Polled, since the set-aside entry is removed asynchronously; a second restore then finds
    // nothing.
    QTRY_VERIFY(_fixture->accounts().setAsideKeys().isEmpty());
    QCOMPARE(_controller().restoreSetAside().accounts, 0);

    _ctl.reset();
    _fixture->restart();
    // After a restart the stored list is the merged one and nothing is left set aside.
    QCOMPARE(idsOf(_fixture->storedCodes()), (QStringList{"c", "a", "b"}));
    QVERIFY(_fixture->accounts().setAsideKeys().isEmpty());
}

QTEST_GUILESS_MAIN(AuthCodesControllerTest)
#include "auth_codes_controller_test.moc"
