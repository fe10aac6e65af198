/*
 * Checks that SyncFileCipher seals a plain text under a password and opens it again, and that open
 * throws a SyncFileError of the expected kind for any other input. Each test seals the same small
 * plain text with the cheapest cost so that argon2 runs quickly. It then changes, cuts or re-reads
 * the sealed bytes. Inputs are built from offsets into the sealed layout. The offsets follow one
 * another as an 8-byte magic, a 1-byte version, three 4-byte costs, the salt, a 3-byte inner
 * header, a 12-byte nonce, then the cipher text, with the tag at the end.
 */
#include "services/sync_file_cipher.h"
#include "services/sync_file_error.h"

#include <QTest>
#include <optional>

namespace {

// The smallest cost argon2 accepts, so the suite stays fast.
constexpr Argon2Cost cheapCost{8, 1, 1};
const QString password = QStringLiteral("correct horse");
const QByteArray plain = QByteArrayLiteral(R"({"accounts":[{"secret":"JBSWY3DPEHPK3PXP"}]})");

// Where each part of a sealed file starts, for a plain text of plain.size() bytes.
constexpr int magicAt = 0;
constexpr int versionAt = 8;
constexpr int memoryAt = 9;
constexpr int iterationsAt = 13;
constexpr int parallelismAt = 17;
constexpr int saltAt = 21;
// The salt's width comes from the cipher itself, so only the parts after it move if saltSize
// changes.
constexpr int innerHeaderAt = saltAt + SyncFileCipher::saltSize;
constexpr int nonceAt = innerHeaderAt + 3;
constexpr int textAt = nonceAt + 12;

// Opens the sealed bytes and reports the kind of the SyncFileError that open threw, or nullopt
// when it opened. Exceptions of any other type are not caught and fail the calling test.
std::optional<SyncFileError::Kind> failureOf(SyncFileCipher& cipher, const QByteArray& sealed,
                                             const QString& with = password) {
    try {
        (void)cipher.open(sealed, with);
    } catch (const SyncFileError& error) {
        return error.kind();
    }
    return std::nullopt;
}

} // namespace

class SyncFileCipherTest : public QObject {
    Q_OBJECT

private slots:
    void opensWhatItSealed();
    void refusesAFlippedByte_data();
    void refusesAFlippedByte();
    void refusesEveryFlippedByte();
    void refusesAWrongPassword();
    void freshSaltAndNonceAtEveryWrite();
    void tellsAFileOfANewerVersion();
    void refusesACutOffFile_data();
    void refusesACutOffFile();
    void refusesACostOutOfBounds();
};

// A sealed file must show neither the plain text nor the secret inside it, and it must begin with
// the magic. Both a fresh cipher and the one that sealed it must open it.
void SyncFileCipherTest::opensWhatItSealed() {
    SyncFileCipher writer(secureRandomBytes, cheapCost);
    const QByteArray sealed = writer.seal(plain, password);
    QVERIFY(!sealed.contains(plain));
    QVERIFY(!sealed.contains("JBSWY3DPEHPK3PXP"));
    QCOMPARE(sealed.left(8), QByteArrayLiteral("TMSLSYNC"));
    // Another installation, with its own key cache, opens it from the file alone.
    SyncFileCipher reader;
    QCOMPARE(reader.open(sealed, password), plain);
    QCOMPARE(writer.open(sealed, password), plain);
}

void SyncFileCipherTest::refusesAFlippedByte_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<SyncFileError::Kind>("kind");
    // The magic is the only part whose change makes the file unknown rather than refused. Every
    // other row expects Refused, including a version whose low bit flips; a version set to 2 gives
    // Newer instead.
    QTest::newRow("magic") << magicAt + 3 << SyncFileError::Kind::Unknown;
    QTest::newRow("version") << versionAt << SyncFileError::Kind::Refused;
    QTest::newRow("memory cost") << memoryAt + 3 << SyncFileError::Kind::Refused;
    QTest::newRow("iterations") << iterationsAt + 3 << SyncFileError::Kind::Refused;
    QTest::newRow("parallelism") << parallelismAt + 3 << SyncFileError::Kind::Refused;
    QTest::newRow("salt") << saltAt + 5 << SyncFileError::Kind::Refused;
    QTest::newRow("inner header") << innerHeaderAt + 1 << SyncFileError::Kind::Refused;
    QTest::newRow("nonce") << nonceAt + 4 << SyncFileError::Kind::Refused;
    QTest::newRow("cipher text") << textAt + 7 << SyncFileError::Kind::Refused;
    // A negative offset counts from the end, so -1 is the last byte, inside the tag.
    QTest::newRow("tag") << -1 << SyncFileError::Kind::Refused;
}

void SyncFileCipherTest::refusesAFlippedByte() {
    QFETCH(int, offset);
    QFETCH(SyncFileError::Kind, kind);
    SyncFileCipher cipher(secureRandomBytes, cheapCost);
    QByteArray sealed = cipher.seal(plain, password);
    // For the tag row, a sealed size of n gives at = n - 1.
    const qsizetype at = offset < 0 ? sealed.size() + offset : offset;
    sealed[at] = static_cast<char>(sealed[at] ^ 0x01);
    QCOMPARE(failureOf(cipher, sealed), std::optional(kind));
}

// Flips the high bit of each byte in turn and accepts any failure kind. This covers every offset,
// not just the sampled ones above.
void SyncFileCipherTest::refusesEveryFlippedByte() {
    SyncFileCipher cipher(secureRandomBytes, cheapCost);
    const QByteArray sealed = cipher.seal(plain, password);
    for (qsizetype at = 0; at < sealed.size(); ++at) {
        QByteArray changed = sealed;
        changed[at] = static_cast<char>(changed[at] ^ 0x80);
        if (!failureOf(cipher, changed))
            QFAIL(qPrintable(QStringLiteral("A file changed at byte %1 was opened").arg(at)));
    }
}

void SyncFileCipherTest::refusesAWrongPassword() {
    SyncFileCipher cipher(secureRandomBytes, cheapCost);
    const QByteArray sealed = cipher.seal(plain, password);
    // The wrong password differs from the right one only in its last character. An empty password
    // is refused the same way.
    QCOMPARE(failureOf(cipher, sealed, QStringLiteral("correct horsf")),
             std::optional(SyncFileError::Kind::Refused));
    QCOMPARE(failureOf(cipher, sealed, QString()), std::optional(SyncFileError::Kind::Refused));
    // The key cache does not outlive a change of password.
    QCOMPARE(cipher.open(sealed, password), plain);
}

// Sealing the same text twice must draw a new salt and nonce each time. As a result, the cipher
// texts differ as well.
void SyncFileCipherTest::freshSaltAndNonceAtEveryWrite() {
    SyncFileCipher cipher(secureRandomBytes, cheapCost);
    const QByteArray first = cipher.seal(plain, password);
    const QByteArray second = cipher.seal(plain, password);
    QVERIFY(first.mid(saltAt, SyncFileCipher::saltSize) !=
            second.mid(saltAt, SyncFileCipher::saltSize));
    QVERIFY(first.mid(nonceAt, 12) != second.mid(nonceAt, 12));
    QVERIFY(first.mid(textAt) != second.mid(textAt));
}

void SyncFileCipherTest::tellsAFileOfANewerVersion() {
    SyncFileCipher cipher(secureRandomBytes, cheapCost);
    QByteArray sealed = cipher.seal(plain, password);
    // A version byte of 2 must be reported as Newer, not just refused.
    sealed[versionAt] = 2;
    QCOMPARE(failureOf(cipher, sealed), std::optional(SyncFileError::Kind::Newer));
}

void SyncFileCipherTest::refusesACutOffFile_data() {
    QTest::addColumn<int>("kept");
    // Keeping 0 bytes gives an empty file. saltAt keeps the header up to the salt, and
    // innerHeaderAt keeps it through the salt.
    QTest::newRow("empty") << 0;
    QTest::newRow("in the header") << saltAt;
    QTest::newRow("before the inner blob") << innerHeaderAt;
    QTest::newRow("in the tag") << -1;
}

void SyncFileCipherTest::refusesACutOffFile() {
    QFETCH(int, kept);
    SyncFileCipher cipher(secureRandomBytes, cheapCost);
    const QByteArray sealed = cipher.seal(plain, password);
    // Negative kept values drop bytes from the end, so -1 removes the last tag byte. Any failure
    // kind passes, since only the optional's presence is checked.
    QVERIFY(failureOf(cipher, kept < 0 ? sealed.chopped(-kept) : sealed.left(kept)));
}

void SyncFileCipherTest::refusesACostOutOfBounds() {
    // A planted file asking for 4 GiB must not be worked on: refused before any derivation.
    SyncFileCipher cipher(secureRandomBytes, cheapCost);
    QByteArray sealed = cipher.seal(plain, password);
    // Sets the first byte of the 4-byte memory cost to 0xff.
    sealed[memoryAt] = static_cast<char>(0xff);
    QCOMPARE(failureOf(cipher, sealed), std::optional(SyncFileError::Kind::Refused));
}

QTEST_GUILESS_MAIN(SyncFileCipherTest)
#include "sync_file_cipher_test.moc"
