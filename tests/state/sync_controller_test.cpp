/*
 * Runs two or three simulated installations against each other, each with its own storage, account
 * and category controllers and SyncController, and checks what each one shows after merging. The
 * test copies the files by hand: Script puts each device's own sync file into the other devices'
 * folders, only for devices on the link, so the rows control ordering, concurrency and absences
 * through one shared clock. Other tests cover files the controller must refuse or leave alone, a
 * vanished folder, the timer-and-watcher path without syncNow, and that no secret or name lies in
 * the folder in plain or Base64 form.
 */
#include "domain/auth_code.h"
#include "domain/category_data.h"
#include "domain/category_registry.h"
#include "domain/material_icons.h"
#include "services/preference_keys.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/sync_controller.h"
#include "storage_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>

namespace {

const QString password = QStringLiteral("shared sync password");
// One day in ms, 86 400 000, used by the d+N steps.
constexpr qint64 day = 24LL * 60 * 60 * 1000;
// The smallest cost argon2 accepts, so the suite stays fast.
constexpr Argon2Cost cheapCost{8, 1, 1};
const QString secretBase = QStringLiteral("JBSWY3DPEHPK3PX");

// One installation: its own stores, state and sync, syncing through its own folder. What a sync
// engine does, carrying files between the folders, the test does by hand, so it decides when
// the link is up.
struct Device {
    // The device id and name are written to preferences before enable, which runs only once the
    // folder exists; its message is kept rather than checked, so tests expecting a refusal can
    // read it. Every clock lambda reads the caller's now by reference, so one clock moves all
    // devices together.
    Device(const QString& letter, const QString& folder, qint64& now,
           const QString& syncPassword = password)
        : name(QStringLiteral("Computer ") + letter.toUpper())
        , folder(folder)
        , accounts(store.accounts(), [&now] { return now; })
        , categories(store.categories(), [&now] { return now; })
        , sync(
              store.preferences(), store.protector(), accounts, &categories, [&now] { return now; },
              cheapCost) {
        QDir().mkpath(folder);
        store.preferences().setString(QString::fromLatin1(PreferenceKeys::syncDeviceId), letter);
        store.preferences().setString(QString::fromLatin1(PreferenceKeys::syncDeviceName), name);
        enableProblem = sync.enable(folder, syncPassword);
    }

    [[nodiscard]] QString ownFile() const { return sync.ownFilePath(); }

    // The accounts' names, then the categories' labels after "#", each sorted.
    [[nodiscard]] QString shown() const {
        QStringList names;
        for (const AuthCode& code : accounts.state())
            names.append(code.name());
        names.sort();
        QStringList labels;
        for (const CategoryData& category : categories.state())
            labels.append(QLatin1Char('#') + category.label());
        labels.sort();
        // Names and labels are sorted separately and then joined, so account names always come
        // before category labels; an empty device gives an empty string.
        return (names + labels).join(QLatin1Char(','));
    }

    // Declaration order matters: store is built before the controllers that take its parts in the
    // initialiser list, and sync after both controllers it is given.
    QString name;
    QString folder;
    StorageFixture store;
    AuthCodesController accounts;
    CategoriesController categories;
    SyncController sync;
    QString enableProblem;
    // Set by the away and back steps; sync and the final checks skip a device while it is set.
    bool away = false;
};

// Every account gets secretBase plus the id's last character, upper-cased, with any character
// outside A-Z and 2-7 turned into Q: id "1" ends the secret in Q, id "2" keeps its 2. Code,
// validUntil, colour and category are the same for every id, so only name and secret tell accounts
// apart.
AuthCode account(const QString& id, const QString& name) {
    return {id,
            name,
            secretBase + id.right(1).toUpper().replace(
                             QRegularExpression(QStringLiteral("[^A-Z2-7]")), QStringLiteral("Q")),
            QStringLiteral("000000"),
            DateTime::fromMicroseconds(0, true),
            0xFF2196F3,
            0,
            AuthCodeCategory::defaultCategory()};
}

// QFile::copy does not overwrite an existing file, so the target is removed first; a failed copy
// fails the test with both paths.
void copyReplacing(const QString& from, const QString& to) {
    QFile::remove(to);
    QVERIFY2(QFile::copy(from, to), qPrintable(from + " -> " + to));
}

// Runs a script of steps, separated by ';', over devices a, b and c:
//   "a+1=Mail" adds account 1 named Mail on a; "a~1=Work" renames it; "a-1" deletes it;
//   "a+#7=Work", "a~#7=Job", "a-#7" do the same with category 7;
//   "t+N" moves the clock N seconds on, "d+N" N days;
//   "away c", "back c" take c off the link and back;
//   "sync" carries every file to every device on the link and merges until all agree;
//   "conflict c>b" puts c's file into b's folder only, under a name a sync engine gives a
//   conflict copy.
class Script {
public:
    // Devices are lettered a, b, c, each syncing through its own subfolder of root, and all share
    // this Script's now member.
    Script(QTemporaryDir& root, int deviceCount) {
        for (int i = 0; i < deviceCount; ++i) {
            const QString letter = QString(QChar(u'a' + i));
            devices[letter] = std::make_unique<Device>(letter, root.filePath(letter), now);
        }
    }

    // Steps are trimmed, so scripts may put spaces after each ';'.
    void run(const QString& script) {
        for (const QString& raw : script.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            step(raw.trimmed());
    }

    void step(const QString& step) {
        // Captures: device letter, operation, an optional # marking a category, the id, and the
        // text after =, which is empty for deletions such as "a-1".
        static const QRegularExpression change(
            QStringLiteral(R"(^([abc])([+~-])(#?)(\w+)(?:=(.*))?$)"));
        if (const auto match = change.match(step); match.hasMatch()) {
            Device& device = *devices.at(match.captured(1));
            const QString op = match.captured(2);
            const bool category = !match.captured(3).isEmpty();
            const QString id = match.captured(4);
            const QString name = match.captured(5);
            // A rename rebuilds the account from its current state with only the name changed;
            // accountIn throws if that device lacks the id.
            if (category)
                changeCategory(device, op, id, name);
            else if (op == QLatin1String("+"))
                device.accounts.addCode(account(id, name));
            else if (op == QLatin1String("~"))
                device.accounts.updateCode(accountIn(device, id).copyWith({.name = name}));
            else
                device.accounts.deleteCode(id);
            return;
        }
        // t+ and d+ move the shared clock for every device; rows make edits simultaneous by
        // putting no clock step between them.
        if (step.startsWith(QLatin1String("t+"))) {
            now += step.mid(2).toLongLong() * 1000;
        } else if (step.startsWith(QLatin1String("d+"))) {
            now += step.mid(2).toLongLong() * day;
        } else if (step.startsWith(QLatin1String("away "))) {
            devices.at(step.mid(5))->away = true;
        } else if (step.startsWith(QLatin1String("back "))) {
            devices.at(step.mid(5))->away = false;
        } else if (step == QLatin1String("sync")) {
            sync();
        } else if (step.startsWith(QLatin1String("conflict "))) {
            // Fixed positions: in "conflict c>b" character 9 is the source and character 11 the
            // target, so only single-letter device names fit.
            Device& from = *devices.at(step.mid(9, 1));
            const Device& to = *devices.at(step.mid(11, 1));
            // The source writes its current state first; the copy then lands only in the target's
            // folder under a conflict-copy name, which the target must merge like any other sync
            // file.
            from.sync.syncNow();
            copyReplacing(from.ownFile(),
                          QDir(to.folder).filePath(QStringLiteral("Tamsel/%1 (conflicted copy "
                                                                  "2026-12-16).tmsl-sync")
                                                       .arg(step.mid(9, 1))));
        } else {
            QFAIL(qPrintable("Unknown step " + step));
        }
    }

    // Three rounds over the devices in letter order, each device syncing and then pushing its own
    // file to every other device on the link. A change made only on c is read by a in round two,
    // since a synced before c wrote in round one; the third round gives the files merged in round
    // two one more pass across every device.
    void sync() {
        for (int round = 0; round < 3; ++round) {
            for (auto& [letter, device] : devices) {
                if (device->away)
                    continue;
                device->sync.syncNow();
                for (auto& [otherLetter, other] : devices) {
                    if (other->away || other == device)
                        continue;
                    copyReplacing(device->ownFile(),
                                  QDir(other->folder)
                                      .filePath(QStringLiteral("Tamsel/") +
                                                QFileInfo(device->ownFile()).fileName()));
                }
            }
        }
    }

    static AuthCode accountIn(const Device& device, const QString& id) {
        for (const AuthCode& code : device.accounts.state()) {
            if (code.id() == id)
                return code;
        }
        throw std::runtime_error("no such account");
    }

    // Category steps edit a copy of the device's whole list and hand it to replaceWithSynced. A
    // rename changes every entry with the id and a delete removes all of them.
    void changeCategory(Device& device, const QString& op, const QString& id,
                        const QString& label) {
        QList<CategoryData> categories = device.categories.state();
        if (op == QLatin1String("+")) {
            categories.append(CategoryData(id, label, MaterialIcons::folder));
        } else if (op == QLatin1String("~")) {
            for (CategoryData& category : categories) {
                if (category.id() == id)
                    category = category.withLabel(label);
            }
        } else {
            categories.removeIf([&](const CategoryData& category) { return category.id() == id; });
        }
        device.categories.replaceWithSynced(categories);
    }

    // Start of the shared clock in ms; the Device constructors capture this member by reference.
    qint64 now = 1'780'000'000'000;
    // std::map keeps the devices in letter order, so every sync round visits a, b, c in turn.
    std::map<QString, std::unique_ptr<Device>> devices;
};

} // namespace

class SyncControllerTest : public QObject {
    Q_OBJECT

private slots:
    // CategoryRegistry is reset around each test so categories registered in one row do not appear
    // in the next.
    void init() { CategoryRegistry::reset(); }
    void cleanup() { CategoryRegistry::reset(); }
    void merges_data();
    void merges();
    void aFileTheOtherPasswordSealedIsNotMerged();
    void enablingWithAnotherPasswordThanTheFolderHoldsIsRefused();
    void aFileOfANewerVersionIsNamedAndLeftAlone();
    void aMissingOrEmptyFolderDeletesNothing();
    void aChangeIsWrittenSoonAfterIt();
    void nothingSecretInTheFolderInTheClear();
};

void SyncControllerTest::merges_data() {
    QTest::addColumn<int>("devices");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");

    QTest::newRow("add on one") << 2 << "a+1=Mail; sync"
                                << "Mail";
    QTest::newRow("add on both") << 2 << "a+1=Mail; b+2=Bank; sync"
                                 << "Bank,Mail";
    QTest::newRow("edit on one") << 2 << "a+1=Mail; sync; t+5; b~1=Work; sync"
                                 << "Work";
    QTest::newRow("delete on one") << 2 << "a+1=Mail; a+2=Bank; sync; t+5; b-1; sync"
                                   << "Bank";
    // The deletion at +10 s is later than the edit at +5 s, so it wins and nothing is shown; the
    // next row swaps the order and the edit survives.
    QTest::newRow("edit, then delete elsewhere")
        << 2 << "a+1=Mail; sync; t+5; a~1=Work; t+5; b-1; sync"
        << "";
    QTest::newRow("delete, then edit elsewhere")
        << 2 << "a+1=Mail; sync; t+5; b-1; t+5; a~1=Work; sync"
        << "Work";
    // The edit and the deletion share one clock time, and the edit is kept.
    QTest::newRow("delete and edit at the same moment")
        << 2 << "a+1=Mail; sync; t+5; b-1; a~1=Work; sync"
        << "Work";
    QTest::newRow("edits at different moments")
        << 2 << "a+1=Mail; sync; t+5; a~1=Work; t+1; b~1=Home; sync"
        << "Home";
    // Edits made at the same moment on both sides are both kept: b's gets its computer name added,
    // while a's keeps the plain name.
    QTest::newRow("concurrent edits keep both")
        << 2 << "a+1=Mail; sync; t+5; a~1=Work; b~1=Home; sync"
        << "Home (from Computer B),Work";
    QTest::newRow("concurrent edits on three")
        << 3 << "a+1=Mail; sync; t+5; a~1=Work; b~1=Home; c~1=Shop; sync"
        << "Home (from Computer B),Shop (from Computer C),Work";
    QTest::newRow("three devices add") << 3 << "a+1=Mail; b+2=Bank; c+3=Shop; sync"
                                       << "Bank,Mail,Shop";
    // c misses a's rename while away and makes its own changes; after its return, c's deletion of
    // 2 and addition of 3 merge with a's rename of 1.
    QTest::newRow("three devices: the link down, changes on two sides")
        << 3 << "a+1=Mail; a+2=Bank; sync; away c; t+5; a~1=Work; c-2; c+3=Shop; t+5; back c; sync"
        << "Shop,Work";
    QTest::newRow("categories added on both sides") << 2 << "a+#7=Work; b+#8=Home; sync"
                                                    << "#Home,#Work";
    QTest::newRow("category renamed on both sides, later one wins")
        << 2 << "a+#7=Work; sync; t+5; a~#7=Job; t+1; b~#7=Office; sync"
        << "#Office";
    QTest::newRow("category renamed on both sides at the same moment")
        << 2 << "a+#7=Work; sync; t+5; a~#7=Job; b~#7=Office; sync"
        << "#Job,#Office (from Computer B)";
    QTest::newRow("category deleted on one") << 2 << "a+#7=Work; a+#8=Home; sync; t+5; b-#7; sync"
                                             << "#Home";
    // c has been away 100 days; a's edit and deletion from 20 days before the return win over c's
    // old copy, so Bank stays deleted.
    QTest::newRow("a device back after 100 days takes the newer edits")
        << 3 << "a+1=Mail; a+2=Bank; sync; away c; d+80; a~1=Work; a-2; d+20; back c; sync"
        << "Work";
    // a deletes Bank 95 days before c returns; by then the deletion is no longer remembered, so
    // c's copy brings Bank back rather than anything being lost.
    QTest::newRow("a deletion forgotten after 90 days loses nothing")
        << 3 << "a+1=Mail; a+2=Bank; sync; away c; d+5; a-2; d+95; back c; sync"
        << "Bank,Mail";
    // c stays away, so its file reaches b only as the conflict copy; b merges it and the sync
    // passes Shop on to a. c itself is not checked, being away.
    QTest::newRow("an engine's conflict copy is merged")
        << 3 << "a+1=Mail; sync; away c; c+3=Shop; conflict c>b; sync"
        << "Mail,Shop";
}

// After the script, every device on the link must show the expected list and report no problem,
// while away devices go unchecked.
void SyncControllerTest::merges() {
    QFETCH(int, devices);
    QFETCH(QString, script);
    QFETCH(QString, shown);
    QTemporaryDir root;
    Script run(root, devices);
    for (const auto& [letter, device] : run.devices)
        QCOMPARE(device->enableProblem, QString());
    run.run(script);
    for (const auto& [letter, device] : run.devices) {
        if (device->away)
            continue;
        QCOMPARE(device->shown(), shown);
        QCOMPARE(device->sync.problem(), QString());
    }
    // Every file was read and left alone, the engine's copies too.
    for (const auto& [letter, device] : run.devices) {
        const QStringList files =
            QDir(QFileInfo(device->ownFile()).path()).entryList(QDir::Files | QDir::Hidden);
        // Every entry in each sync folder, including the conflict copy under its own name, must
        // still end in the sync extension.
        for (const QString& file : files)
            QVERIFY2(file.endsWith(QLatin1String(".tmsl-sync")), qPrintable(file));
    }
}

// a and b seal with different passwords and use separate folders, so each file is carried over by
// hand; neither merges the other's data and both report the other's file.
void SyncControllerTest::aFileTheOtherPasswordSealedIsNotMerged() {
    QTemporaryDir root;
    qint64 now = 1'780'000'000'000;
    Device a(QStringLiteral("a"), root.filePath("a"), now);
    Device b(QStringLiteral("b"), root.filePath("b"), now, QStringLiteral("other"));
    a.accounts.addCode(account("1", "Mail"));
    b.accounts.addCode(account("2", "Bank"));
    a.sync.syncNow();
    b.sync.syncNow();
    // The engine carries each file to the other folder.
    copyReplacing(a.ownFile(), root.filePath("b/Tamsel/a.tmsl-sync"));
    copyReplacing(b.ownFile(), root.filePath("a/Tamsel/b.tmsl-sync"));
    a.sync.syncNow();
    b.sync.syncNow();
    QCOMPARE(a.shown(), QStringLiteral("Mail"));
    QCOMPARE(b.shown(), QStringLiteral("Bank"));
    // Named by the computer's id until its name could be read once.
    QVERIFY2(a.sync.problem().contains(QLatin1String("sync file of b ")),
             qPrintable(a.sync.problem()));
    QVERIFY(a.sync.problem().contains(QLatin1String("sync password differs")));
    QVERIFY(b.sync.problem().contains(QLatin1String("sync file of a ")));
    // The same password again: the file is merged and the message goes.
    Device c(QStringLiteral("c"), root.filePath("c"), now);
    copyReplacing(c.ownFile(), root.filePath("a/Tamsel/b.tmsl-sync"));
    a.sync.syncNow();
    QCOMPARE(a.sync.problem(), QString());
}

void SyncControllerTest::aFileOfANewerVersionIsNamedAndLeftAlone() {
    QTemporaryDir root;
    qint64 now = 1'780'000'000'000;
    Device a(QStringLiteral("a"), root.filePath("shared"), now);
    a.accounts.addCode(account("1", "Mail"));
    const QString newer = root.filePath("shared/Tamsel/later.tmsl-sync");
    QFile file(newer);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file starts with the sync header and then filler bytes that the controller must read as
    // coming from a newer version; it is named by its base name, later, and left in place.
    file.write(QByteArrayLiteral("TMSLSYNC\x02") + QByteArray(80, '\x07'));
    file.close();
    a.sync.syncNow();
    QVERIFY2(a.sync.problem().contains(QLatin1String("sync file of later comes from a newer")),
             qPrintable(a.sync.problem()));
    QCOMPARE(a.shown(), QStringLiteral("Mail"));
    QVERIFY(QFile::exists(newer));
    // Gone again: so is the message.
    QFile::remove(newer);
    a.sync.syncNow();
    QCOMPARE(a.sync.problem(), QString());
}

// a has already written into the shared folder; b enabling on that folder with another password is
// refused, stays disabled and shows nothing.
void SyncControllerTest::enablingWithAnotherPasswordThanTheFolderHoldsIsRefused() {
    QTemporaryDir root;
    qint64 now = 1'780'000'000'000;
    Device a(QStringLiteral("a"), root.filePath("shared"), now);
    a.accounts.addCode(account("1", "Mail"));
    a.sync.syncNow();
    Device b(QStringLiteral("b"), root.filePath("shared"), now, QStringLiteral("other"));
    QVERIFY(b.enableProblem.contains(QLatin1String("password")));
    QVERIFY(!b.sync.isEnabled());
    QCOMPARE(b.shown(), QString());
}

// Removing the whole folder must not read as everything being deleted elsewhere: a keeps Mail and
// reports the folder as missing.
void SyncControllerTest::aMissingOrEmptyFolderDeletesNothing() {
    QTemporaryDir root;
    qint64 now = 1'780'000'000'000;
    Device a(QStringLiteral("a"), root.filePath("shared"), now);
    a.accounts.addCode(account("1", "Mail"));
    a.sync.syncNow();
    QVERIFY(QDir(root.filePath("shared")).removeRecursively());
    now += 5000;
    a.sync.syncNow();
    QCOMPARE(a.shown(), QStringLiteral("Mail"));
    QVERIFY2(a.sync.problem().contains(QLatin1String("cannot be found")),
             qPrintable(a.sync.problem()));
    // Back, but empty: still nothing is lost, and the file is written again.
    QDir().mkpath(root.filePath("shared"));
    a.accounts.addCode(account("2", "Bank"));
    a.sync.syncNow();
    QCOMPARE(a.shown(), QStringLiteral("Bank,Mail"));
    QCOMPARE(a.sync.problem(), QString());
    // syncNow writes the own file again inside the recreated, empty folder.
    QVERIFY(QFile::exists(a.ownFile()));
}

// a and b share one folder, so nothing is copied by hand; only a's write timer and b's folder
// watcher can bring Mail to b within 10 s. b's device list then holds two entries, the second
// naming a as set in its preferences.
void SyncControllerTest::aChangeIsWrittenSoonAfterIt() {
    QTemporaryDir root;
    qint64 now = 1'780'000'000'000;
    Device a(QStringLiteral("a"), root.filePath("shared"), now);
    Device b(QStringLiteral("b"), root.filePath("shared"), now);
    a.accounts.addCode(account("1", "Mail"));
    // No call: the write timer and the folder watcher carry the change over.
    QTRY_COMPARE_WITH_TIMEOUT(b.shown(), QStringLiteral("Mail"), 10000);
    QCOMPARE(b.sync.devices().size(), 2);
    QCOMPARE(b.sync.devices().at(1).name, QStringLiteral("Computer A"));
}

// Two folders, each holding its own file and a copy of the other's, give 4 files. None may contain
// the secret's base, any account or category name used, the password or the word Computer from the
// device names, neither as raw bytes nor as those strings' Base64 encoding.
void SyncControllerTest::nothingSecretInTheFolderInTheClear() {
    QTemporaryDir root;
    Script run(root, 2);
    run.run("a+1=Mailbox; a+#7=Workplace; sync; t+5; b-1; sync; a+2=Banking; sync");
    QCOMPARE(run.devices.at("a")->shown(), QStringLiteral("Banking,#Workplace"));
    const QList<QByteArray> secrets{secretBase.toUtf8(), "Mailbox",         "Banking",
                                    "Workplace",         password.toUtf8(), "Computer"};
    int files = 0;
    QDirIterator found(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        if (!path.endsWith(QLatin1String(".tmsl-sync")))
            continue;
        ++files;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QByteArray& secret : secrets) {
            QVERIFY2(!bytes.contains(secret), qPrintable(QFileInfo(path).fileName()));
            QVERIFY(!bytes.contains(secret.toBase64()));
        }
    }
    QCOMPARE(files, 4);
}

QTEST_GUILESS_MAIN(SyncControllerTest)
#include "sync_controller_test.moc"
