/*
 * Checks QtKeychainSecretStore against a live Secret Service, and checks that
 * KeychainDataProtector keeps its data key in the keyring rather than in a key file. Each test
 * builds fresh store objects that share only the service name. A key written by one object is
 * therefore found again only through the keyring. initTestCase skips the whole class unless
 * TAMSEL_REAL_KEYRING is exactly "1".
 */
#include "services/aes_gcm_sealer.h"
#include "services/keychain_data_protector.h"
#include "services/qt_keychain_secret_store.h"
#include "services/random_bytes.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Talks to a real Secret Service, so it runs only where one was started for it: a throw-away
// session bus with an unlocked gnome-keyring, HOME and XDG_RUNTIME_DIR (see the CI job).
class KeychainSecretStoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keyWrittenIsReadBackByANewJob();
    void absentKeyIsAnsweredAsMissing();
    void protectorKeepsItsKeyInTheKeyring();

private:
    // Its own service name, so a run can never touch the program's real key.
    const QString _service =
        QStringLiteral("Tamsel-test-") + QString::number(QCoreApplication::applicationPid());
};

void KeychainSecretStoreTest::initTestCase() {
    // QSKIP in initTestCase skips every test function of the class, so nothing here reaches D-Bus
    // without the variable.
    if (qgetenv("TAMSEL_REAL_KEYRING") != "1") {
        QSKIP("Needs a real Secret Service; set TAMSEL_REAL_KEYRING=1 inside a keyring session");
    }
}

void KeychainSecretStoreTest::keyWrittenIsReadBackByANewJob() {
    const QByteArray key = secureRandomBytes(32);
    QtKeychainSecretStore writer(_service);
    const SecretStore::WriteResult written = writer.writeKey(QStringLiteral("round-trip"), key);
    // The reason is compared before the outcome, so a failing write prints the store's own
    // explanation rather than only an enum mismatch.
    QCOMPARE(written.reason, QString());
    QCOMPARE(written.outcome, SecretStore::Outcome::Answered);

    // A second store object does the reading, so the key must come back from the keyring and not
    // from anything the writer holds.
    QtKeychainSecretStore reader(_service);
    const SecretStore::ReadResult read = reader.readKey(QStringLiteral("round-trip"));
    QCOMPARE(read.reason, QString());
    QCOMPARE(read.outcome, SecretStore::Outcome::Answered);
    QVERIFY(read.secret.has_value());
    QVERIFY(*read.secret == key);
}

void KeychainSecretStoreTest::absentKeyIsAnsweredAsMissing() {
    QtKeychainSecretStore store(_service);
    // A key never written is an Answered read with no secret, not Unavailable, which keeps a
    // missing key distinct from an unreachable keyring.
    const SecretStore::ReadResult read = store.readKey(QStringLiteral("never-written"));
    QCOMPARE(read.reason, QString());
    QCOMPARE(read.outcome, SecretStore::Outcome::Answered);
    QVERIFY(!read.secret.has_value());
}

void KeychainSecretStoreTest::protectorKeepsItsKeyInTheKeyring() {
    const QTemporaryDir folder;
    const QString keyFilePath = folder.filePath(QStringLiteral("store.key"));
    const QByteArray plain = R"([{"issuer":"Example"}])";

    KeychainDataProtector first(std::make_unique<QtKeychainSecretStore>(_service), keyFilePath);
    const QByteArray sealed = first.protect(plain);

    // The second protector shares only the service name and key-file path with the first, so
    // opening the sealed bytes proves the key was found again.
    KeychainDataProtector second(std::make_unique<QtKeychainSecretStore>(_service), keyFilePath);
    QVERIFY(second.unprotect(sealed) == plain);

    QtKeychainSecretStore store(_service);
    // Reading the entry under keyName directly and opening the sealed bytes with AesGcmSealer
    // shows the stored secret is the data key itself.
    const SecretStore::ReadResult stored = store.readKey(KeychainDataProtector::keyName);
    QVERIFY(stored.secret.has_value());
    QVERIFY(AesGcmSealer(*stored.secret).open(sealed) == plain);
    QVERIFY(!QFileInfo::exists(keyFilePath));
}

QTEST_GUILESS_MAIN(KeychainSecretStoreTest)
#include "keychain_secret_store_test.moc"
