/*
 * Checks the sealed format and failure messages of AesGcmSealer, and how KeychainDataProtector
 * picks its key from a secret store or a key file. Blobs are shown to hold a three-byte header, a
 * 12-byte nonce, the ciphertext and a tag, by their size and by changing bytes at each position.
 * The protector talks to FakeSecretStore. Its SecretStoreState is shared, so a test sets
 * availability before building a protector and counts reads and writes afterwards, across several
 * instances as if across restarts. Before each test, init points the key file into a fresh
 * temporary folder and installs a handler that collects debug messages; cleanup removes it.
 */
#include "services/aes_gcm_sealer.h"
#include "services/data_protection_error.h"
#include "services/key_unavailable_error.h"
#include "services/keychain_data_protector.h"
#include "services/secret_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// Sample plaintext, long enough that the check for visible plaintext applies.
const QByteArray accountList = R"([{"issuer":"Example","account":"me@example.com"}])";
// Returned by the fake store whenever it is unavailable; the protector's messages are expected to
// quote it.
const QString unavailableReason = QStringLiteral("no secret service on the bus");
const QString notOpened = QStringLiteral(
    "The protected data could not be opened: the key does not match or the data was changed");
const QString unknownFormat = QStringLiteral("The protected data is not in a known format");

// keySize bytes all set to one character; different fills give different keys.
QByteArray keyOf(char fill) {
    return {AesGcmSealer::keySize, fill};
}

// Hands out 0, 1, 2, ... so the nonce in a sealed blob is known.
RandomBytes countingRandom() {
    // Shared so every copy of the returned function advances one counter; unsigned char wraps to 0
    // after 255.
    auto next = std::make_shared<unsigned char>(0);
    return [next](int count) {
        QByteArray bytes(count, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>((*next)++);
        }
        return bytes;
    };
}

// Only DataProtectionError is turned into a message; the marker text makes a comparison with an
// expected error fail readably.
template <typename Action>
QString failureOf(Action&& action) {
    try {
        action();
    } catch (const DataProtectionError& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

// The OS secret store: its state outlives protector instances, as it outlives processes.
struct SecretStoreState {
    bool available = true;
    bool refusesWrites = false;
    std::optional<QByteArray> key;
    int reads = 0;
    int writes = 0;
    // The whileReading hook runs at most once per setting, inside a read.
    std::function<void()> whileReading; // once: what the caller's event loop delivers meanwhile
};

class FakeSecretStore : public SecretStore {
public:
    explicit FakeSecretStore(std::shared_ptr<SecretStoreState> state)
        : _state(std::move(state)) {}

    // Each call counts as a read, available or not.
    [[nodiscard]] ReadResult readKey(const QString& name) override {
        ++_state->reads;
        // std::exchange clears the hook before it runs, so a read made from inside it does not run
        // it again.
        if (const auto meanwhile = std::exchange(_state->whileReading, nullptr)) {
            meanwhile();
        }
        // A wrong key name is answered like an outage, so a protector asking under any other name
        // fails visibly.
        if (!_state->available || name != KeychainDataProtector::keyName) {
            return {Outcome::Unavailable, std::nullopt, unavailableReason};
        }
        // Answered with no key is the "store answers, holds nothing" case, kept apart from
        // Unavailable.
        return {Outcome::Answered, _state->key, {}};
    }

    WriteResult writeKey(const QString& name, const QByteArray& secret) override {
        ++_state->writes;
        // Refused writes still count, which lets a test tell "not tried" from "tried and refused".
        if (!_state->available || _state->refusesWrites || name != KeychainDataProtector::keyName) {
            return {Outcome::Unavailable, unavailableReason};
        }
        _state->key = secret;
        return {Outcome::Answered, {}};
    }

private:
    std::shared_ptr<SecretStoreState> _state;
};

// Global because a Qt message handler is a plain function with no context argument.
QStringList capturedLog;

void captureLog(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Only debug messages are kept; the protector's fallback notice is expected among them.
    if (type == QtDebugMsg) {
        capturedLog << message;
    }
}

// Flip inverts every bit of one byte, CutTo truncates at a position, Append adds one zero byte.
enum class Change { Flip, CutTo, Append };

} // namespace

Q_DECLARE_METATYPE(Change)

class DataProtectionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sealedDataOpensAgain_data();
    void sealedDataOpensAgain();
    void sealMatchesIndependentImplementation_data();
    void sealMatchesIndependentImplementation();
    void changedDataFailsCleanly_data();
    void changedDataFailsCleanly();
    void otherKeyFails();
    void keyOfWrongSizeIsRefused_data();
    void keyOfWrongSizeIsRefused();

    void keyIsCreatedOnceAndReused();
    void callDuringTheSecretServiceWaitFails();
    void unprotectNeverCreatesAKey_data();
    void unprotectNeverCreatesAKey();
    void keyFileStandsInForTheSecretService_data();
    void keyFileStandsInForTheSecretService();
    void keyFileOthersCanAccessIsRefused_data();
    void keyFileOthersCanAccessIsRefused();
    void damagedKeyFileIsLeftAlone();
    void secretServiceKeyWinsOverKeyFile_data();
    void secretServiceKeyWinsOverKeyFile();
    void secretServiceKeyOfWrongSizeIsLeftAlone();
    void dataSealedWithAnotherKeyFails_data();
    void dataSealedWithAnotherKeyFails();
    void keyThatCannotBeHadIsToldFromDamage_data();
    void keyThatCannotBeHadIsToldFromDamage();

private:
    // Each protector gets its own FakeSecretStore over the same shared state, like a new process
    // talking to the same keyring.
    [[nodiscard]] KeychainDataProtector _newProtector() const {
        return KeychainDataProtector(std::make_unique<FakeSecretStore>(_store), _keyFilePath);
    }
    void _writeKeyFile(const QByteArray& content, mode_t mode) const;
    [[nodiscard]] QByteArray _keyFileContent() const;
    [[nodiscard]] mode_t _keyFileMode() const;
    [[nodiscard]] QString _fallbackLine() const {
        return QStringLiteral("Secret service unavailable, using the key file ") + _keyFilePath;
    }

    // Replaced in every init, which deletes the previous test's folder.
    std::unique_ptr<QTemporaryDir> _folder;
    QString _keyFilePath;
    std::shared_ptr<SecretStoreState> _store;
    QtMessageHandler _previousHandler = nullptr;
};

void DataProtectionTest::init() {
    _folder = std::make_unique<QTemporaryDir>();
    QVERIFY(_folder->isValid());
    // In a folder not created yet, as on a first start.
    _keyFilePath = _folder->filePath(QStringLiteral("config/store.key"));
    _store = std::make_shared<SecretStoreState>();
    capturedLog.clear();
    _previousHandler = qInstallMessageHandler(captureLog);
}

void DataProtectionTest::cleanup() {
    qInstallMessageHandler(_previousHandler);
}

void DataProtectionTest::_writeKeyFile(const QByteArray& content, mode_t mode) const {
    // The folder is created first because init points the path into a folder that does not exist
    // yet.
    QVERIFY(QDir().mkpath(QFileInfo(_keyFilePath).absolutePath()));
    QFile file(_keyFilePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    // The exact mode is set with chmod afterwards, because the mode a new file gets depends on the
    // umask.
    QCOMPARE(::chmod(QFile::encodeName(_keyFilePath).constData(), mode), 0);
}

QByteArray DataProtectionTest::_keyFileContent() const {
    QFile file(_keyFilePath);
    // An empty array when the file is missing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t DataProtectionTest::_keyFileMode() const {
    struct stat status {};
    // The mask keeps the permission bits, including setuid, setgid and sticky, and drops the file
    // type; 0 means no file.
    return ::stat(QFile::encodeName(_keyFilePath).constData(), &status) == 0
               ? status.st_mode & 07777
               : 0;
}

void DataProtectionTest::sealedDataOpensAgain_data() {
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("[");
    QTest::newRow("account list") << accountList;
    QTest::newRow("64 KiB, more than one cipher update block") << QByteArray(65536, 'x');
}

void DataProtectionTest::sealedDataOpensAgain() {
    QFETCH(QByteArray, plain);
    const AesGcmSealer sealer(keyOf('k'), countingRandom());

    const QByteArray sealed = sealer.seal(plain);

    // The overhead is the same for every length, so an empty plaintext seals to exactly the
    // header, nonce and tag.
    QCOMPARE(sealed.size(), plain.size() + AesGcmSealer::overhead);
    QCOMPARE(sealed.left(3), QByteArray("TS\x01"));
    // A fresh counting source yields 0 to 11, which shows the nonce is the first 12 bytes the
    // sealer draws.
    QCOMPARE(sealed.mid(3, 12), countingRandom()(12));
    // Shorter plaintexts are skipped, because a few bytes could appear in the ciphertext by
    // chance.
    QVERIFY(plain.size() < 8 || !sealed.contains(plain));
    QVERIFY(sealer.open(sealed) == plain);
}

void DataProtectionTest::sealMatchesIndependentImplementation_data() {
    // Computed with Python's cryptography package: AESGCM(key).encrypt(nonce, plain, b"TS\x01"),
    // key = bytes(range(32)), nonce = bytes(range(0xa0, 0xac)), prefixed with header and nonce.
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("sealedHex");
    QTest::newRow("text") << QByteArray("Tamsel test vector")
                          << QByteArray(
                                 "545301a0a1a2a3a4a5a6a7a8a9aaabb279115e20a722cb0716f3f3711fa3"
                                 "aa1fdef53eaffc33e8492fa62be0f78ed4f3b4");
    QTest::newRow("empty") << QByteArray()
                           << QByteArray(
                                  "545301a0a1a2a3a4a5a6a7a8a9aaab4b28c005e07e6f2ac11fb1eed6c2b3d9");
}

void DataProtectionTest::sealMatchesIndependentImplementation() {
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, sealedHex);
    QByteArray key(32, '\0');
    // Key bytes 0, 1, ..., 31.
    std::iota(key.begin(), key.end(), 0);
    const AesGcmSealer sealer(key, [](int count) {
        QByteArray nonce(count, '\0');
        // Nonce bytes 0xa0, 0xa1, ...; the sealer asks for as many as it needs.
        std::iota(nonce.begin(), nonce.end(), static_cast<char>(0xa0));
        return nonce;
    });

    // Comparing as hex gives a readable diff when the bytes differ.
    QCOMPARE(sealer.seal(plain).toHex(), sealedHex);
    QVERIFY(sealer.open(QByteArray::fromHex(sealedHex)) == plain);
}

void DataProtectionTest::changedDataFailsCleanly_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("position"); // negative: counted from the end
    QTest::addColumn<QString>("expected");

    // Negative, so at = size + position lands on the first tag byte.
    const int tagStart = -AesGcmSealer::tagSize;
    QTest::newRow("magic, first byte") << Change::Flip << 0 << unknownFormat;
    QTest::newRow("magic, second byte") << Change::Flip << 1 << unknownFormat;
    // Flipping 0x01 gives 0x01 ^ 0xff = 0xfe, which is the 254 in the message.
    QTest::newRow("version") << Change::Flip << 2
                             << QStringLiteral(
                                    "The protected data has the unsupported version 254");
    // Positions 3 to 14 are the nonce. Changing it fails authentication, not format parsing.
    QTest::newRow("nonce, first byte") << Change::Flip << 3 << notOpened;
    QTest::newRow("nonce, last byte") << Change::Flip << 14 << notOpened;
    // The ciphertext begins at 15, right after the header and nonce.
    QTest::newRow("ciphertext, first byte") << Change::Flip << 15 << notOpened;
    QTest::newRow("ciphertext, last byte") << Change::Flip << tagStart - 1 << notOpened;
    QTest::newRow("tag, first byte") << Change::Flip << tagStart << notOpened;
    QTest::newRow("tag, last byte") << Change::Flip << -1 << notOpened;
    // Losing one byte of the tag is reported as failed opening, not as an unknown format.
    QTest::newRow("cut by one byte") << Change::CutTo << -1 << notOpened;
    QTest::newRow("one byte appended") << Change::Append << 0 << notOpened;
    // At 15 bytes no tag remains, so the blob is rejected by length before any decryption.
    QTest::newRow("cut to header and nonce") << Change::CutTo << 15 << unknownFormat;
    QTest::newRow("cut to nothing") << Change::CutTo << 0 << unknownFormat;
}

void DataProtectionTest::changedDataFailsCleanly() {
    QFETCH(Change, change);
    QFETCH(int, position);
    QFETCH(QString, expected);
    const AesGcmSealer sealer(keyOf('k'));
    QByteArray sealed = sealer.seal(accountList);
    // For example, CutTo with -1 on an n-byte blob truncates to n - 1.
    const qsizetype at = position < 0 ? sealed.size() + position : position;

    switch (change) {
    case Change::Flip:
        sealed[at] = static_cast<char>(sealed[at] ^ 0xff);
        break;
    case Change::CutTo:
        sealed.truncate(at);
        break;
    case Change::Append:
        sealed.append('\0');
        break;
    }

    // The (void) discards open's result; only the exception matters here.
    QCOMPARE(failureOf([&] { (void)sealer.open(sealed); }), expected);
}

void DataProtectionTest::otherKeyFails() {
    const QByteArray sealed = AesGcmSealer(keyOf('k')).seal(accountList);

    QCOMPARE(failureOf([&] { (void)AesGcmSealer(keyOf('o')).open(sealed); }), notOpened);
}

void DataProtectionTest::keyOfWrongSizeIsRefused_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("none") << 0;
    QTest::newRow("AES-128 sized") << 16;
    QTest::newRow("one byte short") << 31;
    QTest::newRow("one byte over") << 33;
}

void DataProtectionTest::keyOfWrongSizeIsRefused() {
    QFETCH(int, size);

    // The constructor itself refuses the key, before any seal or open.
    QCOMPARE(failureOf([&] { AesGcmSealer sealer(QByteArray(size, 'k')); }),
             QStringLiteral("The protection key must be 32 bytes long"));
}

void DataProtectionTest::keyIsCreatedOnceAndReused() {
    // This first protector finds no key in the store and creates one.
    KeychainDataProtector first = _newProtector();
    const QByteArray sealedFirst = first.protect(accountList);
    const QByteArray sealedSecond = first.protect(QByteArray("[]"));

    KeychainDataProtector restarted = _newProtector();
    QVERIFY(restarted.unprotect(sealedFirst) == accountList);
    QVERIFY(restarted.unprotect(sealedSecond) == QByteArray("[]"));
    (void)restarted.protect(accountList);

    // Only the first protector writes; the restarted one reads the existing key.
    QCOMPARE(_store->writes, 1);
    QCOMPARE(_store->reads, 2); // once per instance: the answer is kept
    QVERIFY(_store->key.has_value());
    QVERIFY(AesGcmSealer(*_store->key).open(sealedFirst) == accountList);
    // No key file is made while the secret store works.
    QVERIFY(!QFile::exists(_keyFilePath));
    QCOMPARE(capturedLog, QStringList());
}

void DataProtectionTest::callDuringTheSecretServiceWaitFails() {
    KeychainDataProtector protector = _newProtector();
    QString nestedFailure;
    // Runs inside the first readKey, so the nested protect comes while the protector is still
    // waiting for its key.
    _store->whileReading = [&] {
        nestedFailure = failureOf([&] { (void)protector.protect(accountList); });
    };

    const QByteArray sealed = protector.protect(accountList);

    QCOMPARE(nestedFailure,
             QStringLiteral("The key is still being fetched from the secret service"));
    // The nested call neither created nor wrote a second key.
    QCOMPARE(_store->writes, 1);
    QVERIFY(AesGcmSealer(*_store->key).open(sealed) == accountList);
    // Once the fetch is done, the same protector works normally.
    QVERIFY(protector.unprotect(protector.protect(accountList)) == accountList);
}

void DataProtectionTest::unprotectNeverCreatesAKey_data() {
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("logLines");

    QTest::newRow("secret service answers without a key")
        << true
        << QStringLiteral("The key of the protected data is missing: the secret service holds no "
                          "\"store-key\" and there is no key file at %1")
        << 0;
    // Unavailable and no file: the message quotes the store's reason, and one debug line is
    // logged.
    QTest::newRow("secret service unavailable, no key file")
        << false
        << QStringLiteral("The key of the protected data is not available: the secret service is "
                          "unavailable (no secret service on the bus) and there is no key file "
                          "at %1")
        << 1;
}

void DataProtectionTest::unprotectNeverCreatesAKey() {
    QFETCH(bool, available);
    QFETCH(QString, expected);
    QFETCH(int, logLines);
    _store->available = available;
    const QByteArray sealed = AesGcmSealer(keyOf('k')).seal(accountList);
    KeychainDataProtector protector = _newProtector();

    // Asked twice with the same answer, so a failed unprotect leaves nothing behind that changes
    // the next attempt.
    QCOMPARE(failureOf([&] { (void)protector.unprotect(sealed); }), expected.arg(_keyFilePath));
    QCOMPARE(failureOf([&] { (void)protector.unprotect(sealed); }), expected.arg(_keyFilePath));

    QCOMPARE(_store->writes, 0);
    QVERIFY(!_store->key.has_value());
    // Unprotect never falls back to creating a key file.
    QVERIFY(!QFile::exists(_keyFilePath));
    QCOMPARE(capturedLog.size(), logLines);
}

void DataProtectionTest::keyFileStandsInForTheSecretService_data() {
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("refusesWrites");
    QTest::addColumn<int>("writes");

    // Unavailable: no write to the store is attempted.
    QTest::newRow("secret service unavailable") << false << false << 0;
    // Available but refusing: the protector tries one write, then uses the key file.
    QTest::newRow("secret service refuses the new key") << true << true << 1;
}

void DataProtectionTest::keyFileStandsInForTheSecretService() {
    QFETCH(bool, available);
    QFETCH(bool, refusesWrites);
    QFETCH(int, writes);
    _store->available = available;
    _store->refusesWrites = refusesWrites;

    KeychainDataProtector protector = _newProtector();
    const QByteArray sealed = protector.protect(accountList);
    QVERIFY(protector.unprotect(protector.protect(accountList)) == accountList);

    // The fallback is logged once per protector, not on every call.
    QCOMPARE(capturedLog, QStringList{_fallbackLine()});
    QCOMPARE(_store->writes, writes);
    // The key file is created readable and writable only by its owner.
    QCOMPARE(_keyFileMode(), mode_t{0600});
    const QByteArray fileKey = _keyFileContent();
    QCOMPARE(fileKey.size(), AesGcmSealer::keySize);
    QVERIFY(AesGcmSealer(fileKey).open(sealed) == accountList);

    KeychainDataProtector restarted = _newProtector();
    QVERIFY(restarted.unprotect(sealed) == accountList);
    (void)restarted.protect(accountList);
    QVERIFY(_keyFileContent() == fileKey);
    // The restarted protector also tries the store once before reusing the file, so writes double
    // in the refusing case and stay 0 in the outage.
    QCOMPARE(_store->writes, 2 * writes);
}

void DataProtectionTest::keyFileOthersCanAccessIsRefused_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("owner reads and writes") << 0600 << true;
    // Read-only for the owner is accepted, since only others' access is refused.
    QTest::newRow("owner only reads") << 0400 << true;
    QTest::newRow("everyone reads") << 0644 << false;
    QTest::newRow("group reads") << 0640 << false;
    QTest::newRow("others read") << 0604 << false;
    QTest::newRow("group writes") << 0620 << false;
}

void DataProtectionTest::keyFileOthersCanAccessIsRefused() {
    QFETCH(int, mode);
    QFETCH(bool, accepted);
    _store->available = false;
    _writeKeyFile(keyOf('f'), static_cast<mode_t>(mode));
    const QByteArray sealed = AesGcmSealer(keyOf('f')).seal(accountList);
    const QString refusal =
        QStringLiteral("The key file %1 can be accessed by other users (mode %2); allow only its "
                       "owner (chmod 600)")
            .arg(_keyFilePath)
            .arg(mode, 4, 8, QLatin1Char('0'));
    KeychainDataProtector protector = _newProtector();

    if (accepted) {
        QVERIFY(protector.unprotect(sealed) == accountList);
        QVERIFY(AesGcmSealer(keyOf('f')).open(protector.protect(accountList)) == accountList);
    } else {
        QCOMPARE(failureOf([&] { (void)protector.unprotect(sealed); }), refusal);
        QCOMPARE(failureOf([&] { (void)protector.protect(accountList); }), refusal);
    }
    // Refused or not, the file's content and mode are left as they were.
    QVERIFY(_keyFileContent() == keyOf('f'));
    QCOMPARE(_keyFileMode(), static_cast<mode_t>(mode));
}

void DataProtectionTest::damagedKeyFileIsLeftAlone() {
    _store->available = false;
    const QByteArray damaged = keyOf('f').left(31);
    _writeKeyFile(damaged, 0600);
    const QString expected =
        QStringLiteral("The key file %1 is damaged: it does not hold a 32-byte key")
            .arg(_keyFilePath);
    KeychainDataProtector protector = _newProtector();

    QCOMPARE(failureOf([&] { (void)protector.protect(accountList); }), expected);
    // A header-only blob gets the key file's error, not a format error, so the key is obtained
    // before the blob is parsed.
    QCOMPARE(failureOf([&] { (void)protector.unprotect(QByteArray("TS\x01")); }), expected);
    QVERIFY(_keyFileContent() == damaged);
}

void DataProtectionTest::secretServiceKeyWinsOverKeyFile_data() {
    QTest::addColumn<bool>("secretServiceHasKey");
    QTest::addColumn<int>("writes");

    QTest::newRow("secret service already holds a key") << true << 0;
    QTest::newRow("secret service gets a new key") << false << 1;
}

void DataProtectionTest::secretServiceKeyWinsOverKeyFile() {
    QFETCH(bool, secretServiceHasKey);
    QFETCH(int, writes);
    if (secretServiceHasKey) {
        _store->key = keyOf('s');
    }
    _writeKeyFile(keyOf('f'), 0600);
    // Data sealed with the file key, as during an earlier outage of the secret store.
    const QByteArray sealedDuringOutage = AesGcmSealer(keyOf('f')).seal(accountList);
    KeychainDataProtector protector = _newProtector();

    // The file key still opens older data once the store is available again.
    QVERIFY(protector.unprotect(sealedDuringOutage) == accountList);
    const QByteArray sealed = protector.protect(accountList);

    QCOMPARE(_store->writes, writes);
    // New data is sealed with the store's key, never with the file's.
    QVERIFY(_store->key.has_value() && *_store->key != keyOf('f'));
    QVERIFY(AesGcmSealer(*_store->key).open(sealed) == accountList);
    QVERIFY(_keyFileContent() == keyOf('f'));
    // A later protector can still open the older data.
    QVERIFY(_newProtector().unprotect(sealedDuringOutage) == accountList);
    QCOMPARE(capturedLog, QStringList());
}

void DataProtectionTest::secretServiceKeyOfWrongSizeIsLeftAlone() {
    // Half the key size: present but not usable.
    _store->key = keyOf('s').left(16);
    const QString expected = QStringLiteral(
        "The secret service holds a \"store-key\" of the wrong size; it was left unchanged");
    KeychainDataProtector protector = _newProtector();

    QCOMPARE(failureOf([&] { (void)protector.protect(accountList); }), expected);
    QCOMPARE(failureOf([&] { (void)protector.unprotect(QByteArray("TS\x01")); }), expected);
    // The protector does not overwrite the store's key and does not fall back to a key file.
    QCOMPARE(_store->writes, 0);
    QVERIFY(_store->key == keyOf('s').left(16));
    QVERIFY(!QFile::exists(_keyFilePath));
}

void DataProtectionTest::dataSealedWithAnotherKeyFails_data() {
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("expected");

    QTest::newRow("key from the secret service") << true << notOpened;
    // During an outage the message adds the store's reason, since the right key may be the one the
    // store could not hand out.
    QTest::newRow("key file during an outage")
        << false
        << notOpened + QStringLiteral("; the secret service is unavailable (") + unavailableReason +
               QStringLiteral(")");
}

void DataProtectionTest::dataSealedWithAnotherKeyFails() {
    QFETCH(bool, available);
    QFETCH(QString, expected);
    _store->available = available;
    KeychainDataProtector protector = _newProtector();
    (void)protector.protect(accountList);
    const QByteArray foreign = AesGcmSealer(keyOf('o')).seal(accountList);

    QCOMPARE(failureOf([&] { (void)protector.unprotect(foreign); }), expected);
}

// A secret service that does not answer says nothing about the data: the caller must keep it and
// ask again, not treat it as damaged. Only a store that answers decides that no key opens it.
void DataProtectionTest::keyThatCannotBeHadIsToldFromDamage_data() {
    QTest::addColumn<bool>("available");
    QTest::addColumn<QByteArray>("keyFile"); // none when empty
    QTest::addColumn<bool>("keyUnavailable");

    QTest::newRow("silent secret service, no key file") << false << QByteArray() << true;
    QTest::newRow("silent secret service, key file of another key") << false << keyOf('o') << true;
    QTest::newRow("secret service answers, no key opens it") << true << keyOf('o') << false;
}

void DataProtectionTest::keyThatCannotBeHadIsToldFromDamage() {
    QFETCH(bool, available);
    QFETCH(QByteArray, keyFile);
    QFETCH(bool, keyUnavailable);
    const QByteArray sealed = AesGcmSealer(keyOf('k')).seal(accountList);
    _store->available = available;
    // When available, the store holds a key other than the one that sealed the data, so every key
    // at hand fails to open it.
    _store->key = available ? std::optional<QByteArray>(keyOf('s')) : std::nullopt;
    if (!keyFile.isEmpty())
        _writeKeyFile(keyFile, 0600);
    KeychainDataProtector protector = _newProtector();

    bool toldUnavailable = false;
    try {
        (void)protector.unprotect(sealed);
        QFAIL("no key at hand opens the data");
    } catch (const KeyUnavailableError&) {
        toldUnavailable = true;
    } catch (const DataProtectionError&) {
    }
    QCOMPARE(toldUnavailable, keyUnavailable);

    // The keyring is unlocked or restored: asked again, it hands out the key that sealed the data.
    _store->available = true;
    _store->key = keyOf('k');
    const int readsBefore = _store->reads;
    // askAgain drops the kept answer, so exactly one new read follows and the right key opens the
    // data.
    protector.askAgain();
    QCOMPARE(protector.unprotect(sealed), accountList);
    QCOMPARE(_store->reads - readsBefore, 1);
}

QTEST_GUILESS_MAIN(DataProtectionTest)
#include "data_protection_test.moc"
