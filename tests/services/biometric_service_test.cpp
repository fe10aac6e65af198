/*
 * Checks how BiometricService sets, checks, rewrites and removes a PIN, using a StorageFixture
 * that provides the preferences and can be made to fail writes. Each test seeds the PIN key if it
 * needs to, then builds the service, usually with cheapCost and the secure random source. A PIN it
 * stores is read back as an argon2id PHC string and its fields are compared. Futures go through
 * failureOf, which turns a carried AppError into its message. Failing writes are switched on only
 * after seeding, so a test can see an error reach the caller while the fixture's view and the
 * service still hold the new value.
 */
#include "services/biometric_service.h"
#include "storage_fixture.h"

#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <optional>

namespace {
const QString pinKey = QString::fromLatin1(BiometricService::pinKey);
const QString enabledKey = QString::fromLatin1(BiometricService::biometricEnabledKey);
// The fixture's marker for "no record"; rows compare against it to decide whether to seed the PIN
// key, which keeps a missing key apart from an empty string.
const QString absent = StorageFixture::absent;

// The smallest cost argon2 accepts, so the suite stays fast; one test uses the real defaults.
constexpr Argon2Cost cheapCost{8, 1, 1};

// Records made with the reference argon2 library for the PIN "2468" at other costs than the
// service writes, one of them with another variant and a 24-byte digest.
const QString earlierPin = QStringLiteral("2468");
// Its cost fields (m=64, t=1, p=2) differ from cheapCost, so opening it shows the service takes
// the cost from the record, not from its own settings.
const QString otherCostRecord = QStringLiteral(
    "$argon2id$v=19$m=64,t=1,p=2$b3RoZXJzYWx0b3RoZXJzYQ$4AWmK4gJihJn7Tycfmjj8gSjDzOKpCq3");
// parseArgon2id rejects this record because its pattern requires the argon2id prefix, yet
// verifyPin must still open it.
const QString argon2iRecord = QStringLiteral("$argon2i$v=19$m=32,t=3,p=1$b3RoZXJzYWx0b3RoZXJzYQ$"
                                             "29f/AKcumWrrbSug4BTIwDV7KuAtaiUDivR/0DXtHoc");

// The fields of an argon2id PHC string.
struct PhcRecord {
    quint32 memoryKiB = 0;
    quint32 iterations = 0;
    quint32 parallelism = 0;
    // Decoded bytes, so sizes compare against saltLength and digestLength rather than the length
    // of the Base64 text.
    QByteArray salt;
    QByteArray digest;
};

// Returns nothing unless the whole string has the argon2id, v=19 form; \z anchors at the very end,
// so a trailing line break fails the match. toUInt gives 0 for a number too large for 32 bits.
std::optional<PhcRecord> parseArgon2id(const QString& record) {
    static const QRegularExpression form(QStringLiteral(
        R"(^\$argon2id\$v=19\$m=(\d+),t=(\d+),p=(\d+)\$([A-Za-z0-9+/]+)\$([A-Za-z0-9+/]+)\z)"));
    const auto match = form.match(record);
    if (!match.hasMatch())
        return std::nullopt;
    // Salt and digest are written without '=' padding, and the pattern admits no '=' at all.
    const auto base64 = [&](int group) {
        return QByteArray::fromBase64(match.captured(group).toLatin1(),
                                      QByteArray::OmitTrailingEquals);
    };
    // Groups 1 to 3 are memory, iterations and parallelism; 4 and 5 are salt and digest.
    return PhcRecord{match.captured(1).toUInt(), match.captured(2).toUInt(),
                     match.captured(3).toUInt(), base64(4), base64(5)};
}

// Waits for the future; the message of the error it carries, or nothing when it succeeded.
template <typename T>
std::optional<QString> failureOf(QFuture<T> future) {
    // qWaitFor keeps the event loop running until the future ends or its timeout passes; the
    // marker text makes a QCOMPARE against nullopt fail readably instead of blocking.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }))
        return QStringLiteral("<still running>");
    try {
        // waitForFinished rethrows an exception stored in the future; only AppError is turned into
        // a message, any other exception leaves the test.
        future.waitForFinished();
    } catch (const AppError& error) {
        return error.message();
    }
    return std::nullopt;
}

// refused: setPin answers false at once and stores nothing; stored: the record is written; failed:
// the record is made but the write reports an error.
enum class Outcome { refused, stored, failed };
} // namespace

Q_DECLARE_METATYPE(Outcome)

class BiometricServiceTest : public QObject {
    Q_OBJECT

private slots:
    void setPin_data() {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("writesFail");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("earlierPinStillOpens");

        // Each emoji is a surrogate pair, so this is 3 characters in 6 UTF-16 units; the row
        // expects refusal, which shows the length rule counts characters, not code units.
        const QString threeEmoji = QString::fromUtf8("\U0001F600\U0001F600\U0001F600");
        QTest::newRow("3 digits refused, nothing stored")
            << absent << QStringLiteral("123") << false << Outcome::refused << false;
        QTest::newRow("3 digits refused, earlier PIN kept")
            << otherCostRecord << QStringLiteral("123") << false << Outcome::refused << true;
        QTest::newRow("3 emoji (6 UTF-16 units) refused")
            << absent << threeEmoji << false << Outcome::refused << false;
        QTest::newRow("4 digits stored")
            << absent << QStringLiteral("1357") << false << Outcome::stored << false;
        QTest::newRow("letters stored")
            << absent << QStringLiteral("abCd") << false << Outcome::stored << false;
        QTest::newRow("replaces the earlier PIN")
            << otherCostRecord << QStringLiteral("13579") << false << Outcome::stored << false;
        QTest::newRow("store failure reaches the caller")
            << absent << QStringLiteral("1357") << true << Outcome::failed << false;
    }

    void setPin() {
        QFETCH(QString, earlier);
        QFETCH(QString, pin);
        QFETCH(bool, writesFail);
        QFETCH(Outcome, outcome);
        QFETCH(bool, earlierPinStillOpens);
        StorageFixture store;
        if (earlier != absent)
            store.preferences().setString(pinKey, earlier);
        // Set after seeding, so only the service's own writes fail.
        store.setWritesFail(writesFail);
        BiometricService service(store.preferences(), secureRandomBytes, cheapCost);

        QFuture<bool> result = service.setPin(pin);

        // A refused PIN is answered without hashing, so the future is already finished when setPin
        // returns.
        if (outcome == Outcome::refused) {
            QVERIFY(result.isFinished());
            QVERIFY(!result.result());
            QVERIFY(store.stored(pinKey) == earlier);
            QVERIFY(!service.verifyPin(pin));
        } else {
            // A failed write carries the fixture's writeFailure message; a stored PIN carries no
            // error.
            QCOMPARE(failureOf(result), outcome == Outcome::failed
                                            ? std::optional(StorageFixture::writeFailure)
                                            : std::nullopt);
            // result() is only read when storing succeeded, because a future holding an exception
            // would rethrow it here.
            if (outcome == Outcome::stored)
                QVERIFY(result.result());
            // Also holds in the failed case: the fixture and the service already see the new
            // record even though its write failed.
            const auto record = parseArgon2id(store.stored(pinKey));
            QVERIFY(record);
            QCOMPARE(record->memoryKiB, cheapCost.memoryKiB);
            QCOMPARE(record->iterations, cheapCost.iterations);
            QCOMPARE(record->parallelism, cheapCost.parallelism);
            QCOMPARE(record->salt.size(), BiometricService::saltLength);
            QCOMPARE(record->digest.size(), BiometricService::digestLength);
            QVERIFY(service.verifyPin(pin));
        }
        // "2468" opens only while otherCostRecord is still stored, that is, in the refused row
        // that seeded it; a replaced record must no longer open it.
        QCOMPARE(service.verifyPin(earlierPin), earlierPinStillOpens);
    }

    // argon2id is slow by design; the window must not wait for it. The salt is drawn where the
    // hash is made.
    void setPinHashesOffTheCallingThread() {
        StorageFixture store;
        // The random source records the thread it runs on. The salt is drawn where the hash is
        // made, so this is the hashing thread.
        QThread* hashedOn = nullptr;
        BiometricService service(
            store.preferences(),
            [&hashedOn](int size) {
                hashedOn = QThread::currentThread();
                return secureRandomBytes(size);
            },
            cheapCost);

        QCOMPARE(failureOf(service.setPin(QStringLiteral("1357"))), std::nullopt);

        QVERIFY(hashedOn != nullptr);
        QVERIFY(hashedOn != QThread::currentThread());
        QVERIFY(service.verifyPin(QStringLiteral("1357")));
    }

    void noPin_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("no record") << absent;
        // An empty stored string must count as no PIN, just like a missing key.
        QTest::newRow("empty record") << QString();
    }

    void noPin() {
        QFETCH(QString, stored);
        StorageFixture store;
        if (stored != absent)
            store.preferences().setString(pinKey, stored);
        BiometricService service(store.preferences(), secureRandomBytes, cheapCost);

        QVERIFY(!service.hasPinSet());
        // Neither an empty PIN nor a typical one opens an empty or missing record.
        for (const QString& pin : {QString(), QStringLiteral("1234")})
            QVERIFY(!service.verifyPin(pin));
        // Checking must neither create nor erase the record.
        QVERIFY(store.stored(pinKey) == stored);
    }

    // Records are checked with their own function and cost; nothing but a matching bare PIN
    // rewrites the record.
    void verifyPin_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("opens");

        // A PIN stored as bare text; the rows below show it is matched exactly, not as a prefix.
        const QString plain = QStringLiteral("1357");
        QTest::newRow("other cost, same PIN") << otherCostRecord << earlierPin << true;
        QTest::newRow("other cost, one digit off")
            << otherCostRecord << QStringLiteral("2469") << false;
        QTest::newRow("other cost, one digit more")
            << otherCostRecord << QStringLiteral("24680") << false;
        QTest::newRow("other cost, empty PIN") << otherCostRecord << QString() << false;
        QTest::newRow("argon2i, same PIN") << argon2iRecord << earlierPin << true;
        QTest::newRow("bare PIN, one digit off") << plain << QStringLiteral("1358") << false;
        QTest::newRow("bare PIN, prefix") << plain << QStringLiteral("135") << false;
        QTest::newRow("bare PIN, longer") << plain << QStringLiteral("13570") << false;

        // Damaged records open nothing and must not bring the program down.
        const auto damaged = [&](const char* name, QString record) {
            QTest::newRow(name) << record << earlierPin << false;
        };
        // Changes only the last Base64 character of the digest, so the record still parses.
        QString digestChanged = otherCostRecord;
        digestChanged[digestChanged.size() - 1] = QLatin1Char('4');
        damaged("digest changed", digestChanged);
        damaged("digest cut short", otherCostRecord.chopped(20));
        damaged("digest missing",
                otherCostRecord.left(otherCostRecord.lastIndexOf(QLatin1Char('$'))));
        // Puts a salt too short for argon2 in place of the real one.
        damaged("salt too short",
                QString(otherCostRecord)
                    .replace(QLatin1String("b3RoZXJzYWx0b3RoZXJzYQ"), QLatin1String("c2E")));
        // '!' is outside the Base64 alphabet.
        damaged(
            "salt not Base64",
            QString(otherCostRecord).replace(QLatin1String("b3RoZXJz"), QLatin1String("b3R!ZXJz")));
        damaged("memory cost zero",
                QString(otherCostRecord).replace(QLatin1String("m=64"), QLatin1String("m=0")));
        // 4294967295 is the largest quint32, a cost no check should attempt.
        damaged(
            "memory cost huge",
            QString(otherCostRecord).replace(QLatin1String("m=64"), QLatin1String("m=4294967295")));
        damaged(
            "iterations huge",
            QString(otherCostRecord).replace(QLatin1String("t=1"), QLatin1String("t=4294967295")));
        damaged("parallelism zero",
                QString(otherCostRecord).replace(QLatin1String("p=2"), QLatin1String("p=0")));
        damaged("unknown version",
                QString(otherCostRecord).replace(QLatin1String("v=19"), QLatin1String("v=99")));
        // parseArgon2id would already reject this because of \z; the service must not accept it
        // either.
        damaged("trailing line break", otherCostRecord + QLatin1Char('\n'));
    }

    void verifyPin() {
        QFETCH(QString, record);
        QFETCH(QString, pin);
        QFETCH(bool, opens);
        StorageFixture store;
        store.preferences().setString(pinKey, record);
        BiometricService service(store.preferences(), secureRandomBytes, cheapCost);

        QVERIFY(service.verifyPin(pin) == opens);
        // The check the screens use, with the hashing on a worker thread, answers the same.
        QFuture<bool> checked = service.checkPin(pin);
        checked.waitForFinished();
        QVERIFY(checked.result() == opens);
        // No row here rewrites the record: the bare-PIN rows all use a PIN that does not match.
        QVERIFY(store.stored(pinKey) == record);
        // Any non-empty record counts as a set PIN, even a damaged one.
        QVERIFY(service.hasPinSet());
    }

    void bareRecordIsRewrittenHashed_data() {
        QTest::addColumn<bool>("writesFail");
        QTest::newRow("rewrite saved") << false;
        QTest::newRow("rewrite fails, bare PIN stays on disk") << true;
    }

    void bareRecordIsRewrittenHashed() {
        QFETCH(bool, writesFail);
        const QString plain = QStringLiteral("1357");
        const QString wrong = QStringLiteral("1358");
        StorageFixture store;
        // Waits for the seed to be saved, so the later write failure cannot apply to it.
        QVERIFY(!failureOf(store.preferences().setString(pinKey, plain)));
        store.setWritesFail(writesFail);
        BiometricService service(store.preferences(), secureRandomBytes, cheapCost);

        // A wrong PIN leaves the bare record as it is.
        QVERIFY(!service.verifyPin(wrong));
        QVERIFY(store.stored(pinKey) == plain);
        QVERIFY(service.verifyPin(plain));
        // The matching PIN replaces the bare record with an argon2id one in the preferences,
        // whether or not the write succeeds.
        QVERIFY(parseArgon2id(store.stored(pinKey)));
        QVERIFY(service.verifyPin(plain));
        QVERIFY(!service.verifyPin(wrong));

        // Writes reach the file in order, so once this one is settled the rewrite is too.
        (void)failureOf(store.preferences().setBool(QStringLiteral("probe"), true));
        store.setWritesFail(false);
        // restart reloads the preferences from disk, so the new service sees only what was saved.
        store.restart();
        BiometricService restarted(store.preferences(), secureRandomBytes, cheapCost);
        // On disk the record is hashed only if the rewrite was saved; in the other case the bare
        // PIN is still there and still opens.
        QCOMPARE(parseArgon2id(store.stored(pinKey)).has_value(), !writesFail);
        QVERIFY(restarted.verifyPin(plain));
        QVERIFY(!restarted.verifyPin(wrong));
    }

    void samePinTwiceGivesDifferentRecords() {
        const QString pin = QStringLiteral("1357");
        StorageFixture store;
        BiometricService service(store.preferences(), secureRandomBytes, cheapCost);
        QStringList records;
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!failureOf(service.setPin(pin)));
            records << store.stored(pinKey);
        }

        QVERIFY(records[0] != records[1]);
        // Each setPin draws a fresh salt, so two records of one PIN differ.
        QVERIFY(parseArgon2id(records[0])->salt != parseArgon2id(records[1])->salt);
        for (const QString& record : records) {
            // Both records verify in turn, because each carries its own salt and cost.
            store.preferences().setString(pinKey, record);
            QVERIFY(service.verifyPin(pin));
        }
    }

    void removePin_data() {
        QTest::addColumn<bool>("writesFail");
        QTest::addColumn<std::optional<QString>>("failure");
        QTest::addColumn<bool>("enabledAfter");
        QTest::newRow("record and flag cleared") << false << std::optional<QString>() << false;
        // The flag is only switched off once the record is gone.
        QTest::newRow("failed removal leaves the flag")
            << true << std::optional(StorageFixture::writeFailure) << true;
    }

    void removePin() {
        QFETCH(bool, writesFail);
        QFETCH(std::optional<QString>, failure);
        QFETCH(bool, enabledAfter);
        StorageFixture store;
        BiometricService service(store.preferences(), secureRandomBytes, cheapCost);
        QVERIFY(!failureOf(service.setPin(QStringLiteral("1357"))));
        QVERIFY(!failureOf(service.setEnabled(true)));
        // Switched on after setup, so only removePin's writes fail.
        store.setWritesFail(writesFail);

        QCOMPARE(failureOf(service.removePin()), failure);

        // The record is gone from the preferences even when the removal could not be saved.
        QVERIFY(!store.preferences().contains(pinKey));
        QVERIFY(!service.hasPinSet());
        // With failing writes the flag stays true: it is cleared only after the record's removal
        // succeeds.
        QCOMPARE(store.preferences().getBool(enabledKey), std::optional(enabledAfter));
        // Reloading after a failed write would show a state the test does not define, so the disk
        // check runs only when writes succeeded.
        if (!writesFail) {
            store.restart();
            QVERIFY(!store.preferences().contains(pinKey));
            QCOMPARE(store.preferences().getBool(enabledKey), std::optional(false));
        }
    }

    void lockedFlagLivesInMemoryOnly_data() {
        QTest::addColumn<bool>("pinSet");
        QTest::newRow("no PIN") << false;
        QTest::newRow("PIN set") << true;
    }

    void lockedFlagLivesInMemoryOnly() {
        QFETCH(bool, pinSet);
        StorageFixture store;
        if (pinSet)
            store.preferences().setString(pinKey, otherCostRecord);
        // Built with the default random source and cost; no PIN is set or checked here.
        auto service = std::make_unique<BiometricService>(store.preferences());
        QVERIFY(!service->isLocked());

        service->lock();
        QVERIFY(service->isLocked());
        // Locking twice keeps the service locked.
        service->lock();
        QVERIFY(service->isLocked());
        service->unlock();
        QVERIFY(!service->isLocked());
        service->lock();

        // A new service starts unlocked whatever the previous one was set to, because the flag is
        // not stored; the PIN record survives.
        service = std::make_unique<BiometricService>(store.preferences());
        QVERIFY(!service->isLocked());
        QCOMPARE(service->hasPinSet(), pinSet);
    }

    // The one test at the production cost: OWASP's minimum for argon2id, and a check that stays
    // quick enough for the interface thread.
    void defaultCostMeetsTheMinimum() {
        const QString pin = QStringLiteral("1357");
        StorageFixture store;
        BiometricService service(store.preferences());
        QVERIFY(!failureOf(service.setPin(pin)));

        const auto record = parseArgon2id(store.stored(pinKey));
        QVERIFY(record);
        // 19456 KiB is 19 MiB (19456 / 1024 = 19); together with at least 2 iterations and
        // parallelism 1 this is the threshold the test holds the defaults to.
        QVERIFY(record->memoryKiB >= 19456);
        QVERIFY(record->iterations >= 2);
        QVERIFY(record->parallelism >= 1);
        QCOMPARE(record->salt.size(), BiometricService::saltLength);
        QVERIFY(service.verifyPin(pin));
        QVERIFY(!service.verifyPin(QStringLiteral("1358")));
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(BiometricServiceTest)
#include "biometric_service_test.moc"
