/*
 * Checks that KeychainDataProtector reports a locked keyring as KeyUnavailableError rather than as
 * damaged data, and reads normally once the keyring is unlocked and askAgain is called. The
 * helpers speak the Secret Service D-Bus API directly. They find the default collection through
 * its alias and lock it. To unlock it, they open a plain session and pass a DBusSecret to
 * gnome-keyring's internal interface, so initTestCase registers that type. The one test seals with
 * the keyring open, locks it, reads, unlocks it and reads again.
 */
#include "services/key_unavailable_error.h"
#include "services/keychain_data_protector.h"
#include "services/qt_keychain_secret_store.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString secrets = QStringLiteral("org.freedesktop.secrets");
const QString servicePath = QStringLiteral("/org/freedesktop/secrets");
const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");

// A secret as the Secret Service passes it: (session, parameters, value, content type).
struct DBusSecret {
    // Session object path from OpenSession; with the "plain" algorithm the value travels
    // unencrypted and the parameters stay empty.
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

// Writes the four fields in this order as one structure, matching the Secret Service secret
// signature (oayays).
QDBusArgument& operator<<(QDBusArgument& argument, const DBusSecret& secret) {
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

// Reads the fields in the same order as operator<<; qDBusRegisterMetaType needs both operators.
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusSecret& secret) {
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

// A blocking call to the service object on the session bus; a failure comes back as an error
// reply, which callers detect through the reply type.
QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(secrets, servicePath, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

} // namespace

// Lets QVariant::fromValue hold a DBusSecret, which qDBusRegisterMetaType also requires.
Q_DECLARE_METATYPE(DBusSecret)

// Locks and unlocks a real gnome-keyring the way a user does, so it runs only where one was
// started for it (see the CI job), with the password that job unlocks it with.
class LockedKeyringTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lockedKeyringIsToldApartFromDamageAndReadOnceUnlocked();

private:
    [[nodiscard]] static QDBusObjectPath _defaultCollection();
    static void _lock(const QDBusObjectPath& collection);
    static void _unlock(const QDBusObjectPath& collection);

    const QString _service =
        QStringLiteral("Tamsel-lock-test-") + QString::number(QCoreApplication::applicationPid());
};

void LockedKeyringTest::initTestCase() {
    if (qgetenv("TAMSEL_REAL_KEYRING") != "1")
        QSKIP("Needs a real gnome-keyring; set TAMSEL_REAL_KEYRING=1 inside a keyring session");
    // Registered after the skip check, so a skipped run never touches the D-Bus type system.
    qDBusRegisterMetaType<DBusSecret>();
}

// Asks for the "default" alias. An error reply or an empty reply yields an empty path, which the
// test rejects.
QDBusObjectPath LockedKeyringTest::_defaultCollection() {
    const QDBusMessage reply =
        call(serviceInterface, QStringLiteral("ReadAlias"), {QStringLiteral("default")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qdbus_cast<QDBusObjectPath>(reply.arguments().constFirst());
}

void LockedKeyringTest::_lock(const QDBusObjectPath& collection) {
    // Lock takes a list of object paths; only the reply type is checked, not the values Lock
    // returns.
    const QDBusMessage reply = call(serviceInterface, QStringLiteral("Lock"),
                                    {QVariant::fromValue(QList<QDBusObjectPath>{collection})});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
}

// What the unlock prompt does when the user types the password: gnome-keyring's own call for it.
void LockedKeyringTest::_unlock(const QDBusObjectPath& collection) {
    // The plain algorithm takes an empty string wrapped as a variant as input; the session path is
    // the reply's second argument.
    const QDBusMessage session =
        call(serviceInterface, QStringLiteral("OpenSession"),
             {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    QCOMPARE(session.type(), QDBusMessage::ReplyMessage);
    // Parameters stay empty because a plain session carries the secret as is; the value is a fixed
    // password for the test keyring.
    const DBusSecret password{qdbus_cast<QDBusObjectPath>(session.arguments().at(1)),
                              {},
                              QByteArrayLiteral("tamsel-test"),
                              QStringLiteral("text/plain")};
    const QDBusMessage reply =
        call(QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
             QStringLiteral("UnlockWithMasterPassword"),
             {QVariant::fromValue(collection), QVariant::fromValue(password)});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
}

void LockedKeyringTest::lockedKeyringIsToldApartFromDamageAndReadOnceUnlocked() {
    const QTemporaryDir folder;
    const QString keyFilePath = folder.filePath(QStringLiteral("store.key"));
    const QByteArray plain = R"([{"issuer":"Example"}])";
    const QDBusObjectPath collection = _defaultCollection();
    QVERIFY(!collection.path().isEmpty());
    // Sealing while the keyring is open stores the data key under this run's service name.
    KeychainDataProtector sealer(std::make_unique<QtKeychainSecretStore>(_service), keyFilePath);
    const QByteArray sealed = sealer.protect(plain);

    _lock(collection);
    // The 1000 ms limit keeps the read from waiting indefinitely while the collection is locked.
    KeychainDataProtector reader(std::make_unique<QtKeychainSecretStore>(_service, 1000),
                                 keyFilePath);
    bool toldUnavailable = false;
    // Any other DataProtectionError leaves the flag false, so being told the data is damaged fails
    // the test, while catching it still lets the unlock below run.
    try {
        (void)reader.unprotect(sealed);
    } catch (const KeyUnavailableError&) {
        toldUnavailable = true;
    } catch (const DataProtectionError&) {
    }
    // Unlocks before the checks, so a failing QVERIFY does not leave the default collection locked
    // for whatever runs next.
    _unlock(collection);
    QVERIFY(toldUnavailable);
    // No stand-in key was made while the keyring was locked.
    QVERIFY(!QFileInfo::exists(keyFilePath));

    // The same reader is reused, so the second read shows it recovers after askAgain without
    // building a new protector.
    reader.askAgain();
    QVERIFY(reader.unprotect(sealed) == plain);
}

QTEST_GUILESS_MAIN(LockedKeyringTest)
#include "locked_keyring_test.moc"
