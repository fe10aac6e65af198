/*
 * Runs the real account store against seven faults of the keyring, the disk and the settings file,
 * one data row each. Each row seeds two sealed accounts, unless it models a first start, and
 * injects its fault. Disk faults come after the AccountList is built; the others come before a
 * restart. It then adds a third account and checks the notice on the main screen, whether the list
 * is usable, and that the stored bytes are untouched. Afterwards it lifts the fault, restarts, and
 * compares the sorted ids with what should survive. FolderMount covers the store's folder with a
 * small tmpfs and falls back to failing writes where mounting is refused.
 */
#include "app_scope_fixture.h"
#include "state/auth_codes_controller.h"
#include "test_accounts.h"
#include "ui/account_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace TestAccounts;

namespace {

enum class Fault {
    KeyringLocked,
    KeyringHoldsAnotherKey,
    NoSecretServiceAtFirstStart,
    DiskFull,
    ReadOnlyFolder,
    UnknownEntry,
    UnparsableFile,
};

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE here return only from this helper, so the caller carries on after a failed
// write.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// True only when the program finishes within ten seconds, exits normally and returns 0; a program
// that cannot start counts as a failure.
bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A small tmpfs over the store's folder, holding copies of its files: full, or read-only. Where
// the test may not mount one, it reports so and the store's writer is made to fail instead.
class FolderMount {
public:
    enum class Kind { Full, ReadOnly };

    // Reads the files before mounting, since the mount hides what the folder held; with two files
    // the tmpfs gets 4096 × 3 = 12288 bytes.
    FolderMount(QString folder, Kind kind)
        : _folder(std::move(folder)) {
        QHash<QString, QByteArray> files;
        for (const QString& name : QDir(_folder).entryList(QDir::Files))
            files.insert(name, readAll(_folder + u'/' + name));
        // Each file takes a page: the folder is full once its files are back in it.
        const QString size = QString::number(4096 * (files.size() + 1));
        _mounted = run(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=") + size, QStringLiteral("tmpfs"), _folder});
        if (!_mounted)
            return;
        for (auto file = files.cbegin(); file != files.cend(); ++file)
            writeAll(_folder + u'/' + file.key(), file.value());
        // For Full, the 4096-byte filler takes the one page left, so the store's next write finds
        // no room.
        if (kind == Kind::Full) {
            // What the last page still takes.
            writeAll(_folder + QStringLiteral("/filler"), QByteArray(4096, 'f'));
        } else {
            // If remounting read-only fails, the comma expression first lifts the tmpfs (lift
            // still sees _mounted true) and then yields false, so mounted() reports failure and
            // the folder is as before.
            _mounted = run(QStringLiteral("mount"),
                           {QStringLiteral("-o"), QStringLiteral("remount,ro"), _folder}) ||
                       (lift(), false);
        }
    }
    ~FolderMount() { lift(); }
    FolderMount(const FolderMount&) = delete;
    FolderMount& operator=(const FolderMount&) = delete;

    [[nodiscard]] bool mounted() const { return _mounted; }
    // The folder as it was before: nothing written meanwhile reached it.
    void lift() {
        // The exchange makes a second lift, such as the destructor's after an explicit one, do
        // nothing; umount -l detaches the tmpfs even while files in it are still open.
        if (std::exchange(_mounted, false))
            (void)run(QStringLiteral("umount"), {QStringLiteral("-l"), _folder});
    }

private:
    QString _folder;
    bool _mounted = false;
};

} // namespace

Q_DECLARE_METATYPE(Fault)

// Each way the keyring, the disk or the file can let the store down, on the real stores: the
// user is told what happened, nothing stored is lost or changed while it lasts, and once the
// fault is gone every account is back, each once.
class StoreFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nothingIsLostAndTheUserIsTold_data();
    void nothingIsLostAndTheUserIsTold();

private:
    void _seed();
    void _injectBeforeStart(Fault fault);
    void _injectWhileRunning(Fault fault);
    void _lift(Fault fault, AccountList& list);
    [[nodiscard]] QString _notice(const AccountList& list) const;
    [[nodiscard]] QString _folder() const {
        return QFileInfo(_fixture->preferences().filePath()).path();
    }

    std::unique_ptr<AppScopeFixture> _fixture;
    std::unique_ptr<FolderMount> _mount;
    // The keyring key recorded after seeding, put back when the other-key fault is lifted.
    std::optional<QByteArray> _rightKey;
    // The sealed accounts as _seed stored them, compared with what is kept under the unreadable
    // key.
    QString _sealed;
};

// Each data row gets a fresh fixture; the 50 ms retry interval lets retries happen within the
// test's 100 ms wait.
void StoreFaultsTest::init() {
    _fixture = std::make_unique<AppScopeFixture>();
    _fixture->preferences().setRetryInterval(std::chrono::milliseconds(50));
}

// The mount goes first, so the fixture is destroyed with its folder no longer covered.
void StoreFaultsTest::cleanup() {
    _mount.reset();
    _fixture.reset();
}

void StoreFaultsTest::nothingIsLostAndTheUserIsTold_data() {
    QTest::addColumn<Fault>("fault");
    // What the main screen says while the fault lasts (a pattern); empty: nothing.
    QTest::addColumn<QString>("notice");
    // Whether the list takes a new account while the fault lasts.
    QTest::addColumn<bool>("usable");

    QTest::newRow("keyring locked, then unlocked")
        << Fault::KeyringLocked << QStringLiteral("^waiting for the keyring$") << false;
    QTest::newRow("keyring holds another key, then the right one again")
        << Fault::KeyringHoldsAnotherKey
        << QStringLiteral("^Your stored accounts could not be read\\. Nothing was overwritten")
        << true;
    QTest::newRow("no secret service on the first start: a key file")
        << Fault::NoSecretServiceAtFirstStart << QString() << true;
    QTest::newRow("disk full") << Fault::DiskFull
                               << QStringLiteral("(No space left on device|the disk is full)$")
                               << true;
    QTest::newRow("read-only configuration folder")
        << Fault::ReadOnlyFolder << QStringLiteral("(Read-only file system|the disk is full)$")
        << true;
    QTest::newRow("an entry of a kind this version does not read")
        << Fault::UnknownEntry << QString() << true;
    QTest::newRow("a settings file that does not parse")
        << Fault::UnparsableFile
        << QStringLiteral("^Your settings file could not be read\\. Nothing was overwritten: it "
                          "is kept as .*preferences\\.json\\.corrupt-")
        << true;
}

void StoreFaultsTest::nothingIsLostAndTheUserIsTold() {
    QFETCH(Fault, fault);
    QFETCH(QString, notice);
    QFETCH(bool, usable);
    // The first-start row seeds nothing, so no accounts and no keyring key exist yet.
    if (fault != Fault::NoSecretServiceAtFirstStart)
        _seed();
    // The preferences bytes after seeding and before any fault, the reference for nothing being
    // overwritten.
    const QByteArray before = readAll(_fixture->preferences().filePath());

    _injectBeforeStart(fault);
    _fixture->restart();
    _fixture->preferences().setRetryInterval(std::chrono::milliseconds(50));
    AccountList list(_fixture->scope());
    // The disk faults come after the list has loaded, so the start-up read succeeds and only the
    // write of the new account meets them.
    _injectWhileRunning(fault);

    AuthCodesController& codes = _fixture->scope().authCodesControllerProvider();
    codes.addCode(account(QStringLiteral("new")));
    QTest::qWait(100);
    if (notice.isEmpty())
        QCOMPARE(_notice(list), QString());
    else
        QVERIFY2(QRegularExpression(notice).match(_notice(list)).hasMatch(),
                 qPrintable(_notice(list)));
    // In the locked-keyring row the list shows no rows; in every other row the new account
    // appears.
    QCOMPARE(list.visible()->rowCount() > 0, usable);
    if (!usable || fault == Fault::DiskFull || fault == Fault::ReadOnlyFolder) {
        // Nothing written over what is stored while the fault lasts.
        QCOMPARE(readAll(_fixture->preferences().filePath()), before);
    }
    // The unreadable accounts stay under their own key, unchanged.
    if (fault == Fault::KeyringHoldsAnotherKey)
        QCOMPARE(_fixture->store.stored(StorageFixture::unreadableKey), _sealed);

    if (fault == Fault::UnparsableFile) {
        // Kept aside as it was, named on the main screen until the user deals with it.
        const QString kept = _fixture->preferences().setAsidePath();
        // The set-aside copy holds the cut file, three bytes shorter than before; the row ends
        // here without lifting, as the file stays named on the main screen.
        QCOMPARE(readAll(kept), before.chopped(3));
        return;
    }
    _lift(fault, list);
    QTRY_VERIFY(_notice(list).isEmpty());
    _fixture->restart();
    const AccountList after(_fixture->scope());
    QVERIFY2(after.loadFailure().isEmpty(), qPrintable(after.loadFailure()));
    // The expected sorted ids are a and b unless nothing was seeded, plus new when the list took
    // it during the fault.
    QStringList expected = fault == Fault::NoSecretServiceAtFirstStart
                               ? QStringList{}
                               : QStringList{QStringLiteral("a"), QStringLiteral("b")};
    if (usable)
        expected.append(QStringLiteral("new"));
    QStringList ids = idsOf(_fixture->scope().authCodesControllerProvider().state());
    ids.sort();
    QCOMPARE(ids, expected);
    // The member this version does not read survives the rewrites made after the new account was
    // added.
    if (fault == Fault::UnknownEntry) {
        const auto stored =
            nlohmann::json::parse(readAll(_fixture->preferences().filePath()).toStdString());
        QVERIFY(stored.value("from_a_later_version", nlohmann::json()) ==
                nlohmann::json::parse(R"({"list":[1,2]})"));
    }
}

// Seals two accounts, stores them under the codes key and restarts so the store reads them; the
// keyring key is recorded after the restart, when it holds the key that opens them.
void StoreFaultsTest::_seed() {
    _sealed = _fixture->store.seal(
        StorageFixture::jsonOf({account(QStringLiteral("a")), account(QStringLiteral("b"))}));
    _fixture->preferences().setString(StorageFixture::codesKey, _sealed);
    _fixture->restart();
    _rightKey = _fixture->store.secretStore().key;
}

void StoreFaultsTest::_injectBeforeStart(Fault fault) {
    FakeSecretStore::State& keyring = _fixture->store.secretStore();
    const QString path = _fixture->preferences().filePath();
    switch (fault) {
    case Fault::KeyringLocked:
    case Fault::NoSecretServiceAtFirstStart:
        keyring.silent = true;
        break;
    case Fault::KeyringHoldsAnotherKey:
        // A fixed 32-byte key in place of the right one, so the seeded accounts do not open.
        keyring.key = QByteArray(32, '\x42');
        break;
    case Fault::UnknownEntry: {
        QByteArray bytes = readAll(path);
        // Inserted right after the JSON object's opening brace, so the file still parses with one
        // extra member.
        bytes.insert(1, R"("from_a_later_version":{"list":[1,2]},)");
        writeAll(path, bytes);
        break;
    }
    case Fault::UnparsableFile:
        // Dropping the last three bytes leaves JSON that does not parse.
        writeAll(path, readAll(path).chopped(3));
        break;
    case Fault::DiskFull:
    case Fault::ReadOnlyFolder:
        break;
    }
}

void StoreFaultsTest::_injectWhileRunning(Fault fault) {
    if (fault != Fault::DiskFull && fault != Fault::ReadOnlyFolder)
        return;
    _mount = std::make_unique<FolderMount>(_folder(), fault == Fault::DiskFull
                                                          ? FolderMount::Kind::Full
                                                          : FolderMount::Kind::ReadOnly);
    if (!_mount->mounted()) {
        qInfo("No tmpfs can be mounted here: the store's writer fails instead");
        // The disk rows then still go through the store's write-failure path without a real full
        // or read-only disk.
        _fixture->store.setWritesFail(true);
    }
}

void StoreFaultsTest::_lift(Fault fault, AccountList& list) {
    FakeSecretStore::State& keyring = _fixture->store.secretStore();
    switch (fault) {
    case Fault::KeyringLocked:
        // Answering lets the waiting store load the seeded accounts and write the new one.
        keyring.answer();
        break;
    case Fault::KeyringHoldsAnotherKey:
        keyring.key = _rightKey;
        // With the right key back, restoreSetAside brings back the accounts set aside while the
        // key was wrong.
        list.restoreSetAside();
        break;
    case Fault::DiskFull:
    case Fault::ReadOnlyFolder:
        // The mount is absent when it was never made; the writer is made to work again either way.
        if (_mount)
            _mount->lift();
        _fixture->store.setWritesFail(false);
        break;
    case Fault::UnparsableFile:
    case Fault::NoSecretServiceAtFirstStart:
    case Fault::UnknownEntry:
        break;
    }
}

// Precedence: waiting for the keyring, then a load failure, then the last write failure; empty
// when none applies.
QString StoreFaultsTest::_notice(const AccountList& list) const {
    if (list.waitingForKeyring())
        return QStringLiteral("waiting for the keyring");
    if (!list.loadFailure().isEmpty())
        return list.loadFailure();
    return _fixture->preferences().writeFailure();
}

QTEST_MAIN(StoreFaultsTest)

#include "store_faults_test.moc"
