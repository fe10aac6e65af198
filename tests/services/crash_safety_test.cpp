#include "absent_secret_store.h"
#include "numbered_lists.h"
#include "services/account_store.h"
#include "services/keychain_data_protector.h"
#include "services/preference_store.h"

#include <QDir>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

// How many times the saver is killed; TAMSEL_CRASH_ROUNDS asks for more (bench/crash_rounds.sh).
int rounds() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("TAMSEL_CRASH_ROUNDS", &ok);
    return ok && asked > 0 ? asked : 200;
}

// The number after the last "committed" line, or nothing when the saver committed nothing.
std::optional<qint64> lastCommitted(const QByteArray& output) {
    std::optional<qint64> last;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("committed "))
            last = line.mid(10).toLongLong();
    }
    return last;
}

struct Stored {
    bool parsed = false;
    std::optional<qint64> number;
    QString error;
};

// Reads the file the way the next start does, with the same key.
Stored readBack(const QString& folder) {
    PreferenceStore preferences(folder + QStringLiteral("/preferences.json"));
    if (!preferences.setAsidePath().isEmpty())
        return {};
    KeychainDataProtector protector(std::make_unique<AbsentSecretStore>(),
                                    folder + QStringLiteral("/store.key"));
    AccountStore accounts(preferences, protector);
    try {
        return {true, NumberedLists::numberOf(accounts.loadCodes()), {}};
    } catch (const std::exception& error) {
        return {true, std::nullopt, QString::fromLocal8Bit(error.what())};
    }
}

} // namespace

// The saver process goes through the program's own save path (sealed list, temporary file,
// sync, rename, folder sync) and is killed with SIGKILL at a random moment, over and over. After
// every kill the file must parse and hold the last list the saver reported committed, or the one
// it was saving when it died: never a torn file, never an older list.
class CrashSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules(QStringLiteral("tamsel.*.debug=false"));
    }

    void killedWhileSavingKeepsTheLastOrTheNextList() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qint64 committed = 0;
        int landedOnNext = 0;
        for (int round = 0; round < rounds(); ++round) {
            const QString where = QStringLiteral("round %1 (seed %2)").arg(round).arg(seed);
            QProcess saver;
            saver.setProcessChannelMode(QProcess::SeparateChannels);
            saver.start(QStringLiteral(TAMSEL_CRASH_SAVER), {folder.path()});
            QVERIFY2(saver.waitForStarted(), qPrintable(where));
            while (!saver.canReadLine() && saver.state() == QProcess::Running)
                saver.waitForReadyRead(5000);
            const QByteArray ready = saver.readLine().trimmed();
            QVERIFY2(
                ready == "ready " + QByteArray::number(committed),
                qPrintable(where + QStringLiteral(": the saver started with \"%1\", %2")
                                       .arg(QString::fromLatin1(ready),
                                            QString::fromLocal8Bit(saver.readAllStandardError()))));
            // Up to a few dozen commits on a fast disk, so the kill lands in every phase of one.
            QThread::usleep(random.bounded(20000));
            saver.kill();
            QVERIFY2(saver.waitForFinished(5000), qPrintable(where));
            const qint64 reported =
                lastCommitted(saver.readAllStandardOutput()).value_or(committed);

            const Stored stored = readBack(folder.path());
            QVERIFY2(stored.parsed,
                     qPrintable(where + QStringLiteral(": the file does not parse")));
            QVERIFY2(stored.number.has_value(),
                     qPrintable(where + QStringLiteral(": the stored list is torn or unreadable ") +
                                stored.error));
            QVERIFY2(
                *stored.number == reported || *stored.number == reported + 1,
                qPrintable(where + QStringLiteral(": list %1 stored, %2 was the last committed")
                                       .arg(*stored.number)
                                       .arg(reported)));
            landedOnNext += *stored.number == reported + 1 ? 1 : 0;
            committed = *stored.number;
        }
        // Each kill between a rename and its report leaves the next list: the kills did land
        // inside saves, not only between them.
        qInfo("%d rounds, %lld lists committed, %d kills after a rename and before its report, "
              "%lld temporary files left behind",
              rounds(), static_cast<long long>(committed), landedOnNext,
              static_cast<long long>(
                  QDir(folder.path())
                      .entryList({QStringLiteral("preferences.json.tmp-*")}, QDir::Files)
                      .size()));
    }
};

QTEST_GUILESS_MAIN(CrashSafetyTest)
#include "crash_safety_test.moc"
