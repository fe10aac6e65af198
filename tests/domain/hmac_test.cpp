/*
 * Checks Hmac::compute against OpenSSL's one-shot HMAC for SHA-1, SHA-256 and SHA-512, with one
 * data row per algorithm. Each row walks a fixed grid of key and message lengths. It fills both
 * with bytes from a generator seeded with a constant, so every run sees the same inputs. It then
 * compares the returned length and the leading bytes of the Mac buffer with OpenSSL's output.
 */
#include "domain/hmac.h"

#include <QRandomGenerator>
#include <QTest>

#include <openssl/evp.h>
#include <openssl/hmac.h>

Q_DECLARE_METATYPE(OtpAlgorithm)

namespace {

// Fills length bytes, each drawn from 0 to 255, since bounded(256) excludes its upper bound; the
// callers here never pass a negative length.
std::vector<unsigned char> randomBytes(QRandomGenerator& random, int length) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random.bounded(256));
    return bytes;
}

// Maps the algorithm to OpenSSL's digest; sha1, and any value the switch does not list, reach the
// final EVP_sha1 return.
const EVP_MD* referenceDigest(OtpAlgorithm algorithm) {
    switch (algorithm) {
    case OtpAlgorithm::sha256:
        return EVP_sha256();
    case OtpAlgorithm::sha512:
        return EVP_sha512();
    case OtpAlgorithm::sha1:
        break;
    }
    return EVP_sha1();
}

} // namespace

class HmacTest : public QObject {
    Q_OBJECT

private slots:
    // OpenSSL's one-shot HMAC is the reference: keys around each digest's block size (64 bytes,
    // 128 for SHA-512), where a key is padded or hashed first, and messages of several lengths.
    void matchesTheReference_data() {
        QTest::addColumn<OtpAlgorithm>("algorithm");
        for (const auto& [name, algorithm] :
             {std::pair{"SHA1", OtpAlgorithm::sha1}, std::pair{"SHA256", OtpAlgorithm::sha256},
              std::pair{"SHA512", OtpAlgorithm::sha512}})
            QTest::newRow(name) << algorithm;
    }

    void matchesTheReference() {
        QFETCH(OtpAlgorithm, algorithm);
        // A fixed seed keeps the same keys and messages on every run, so a failing case can be
        // repeated.
        QRandomGenerator random(11);
        // Every key length is paired with every message length: 10 × 3 = 30 comparisons per
        // algorithm.
        for (const int keyLength : {0, 1, 20, 63, 64, 65, 127, 128, 129, 300}) {
            for (const int messageLength : {0, 8, 200}) {
                const auto key = randomBytes(random, keyLength);
                const auto message = randomBytes(random, messageLength);
                std::array<unsigned char, EVP_MAX_MD_SIZE> expected{};
                unsigned int expectedLength = 0;
                // An empty vector's data() may be null, so an empty key passes a pointer to this
                // dummy byte with length 0 instead.
                const unsigned char empty = 0;
                QVERIFY(HMAC(referenceDigest(algorithm), key.empty() ? &empty : key.data(),
                             keyLength, message.data(), message.size(), expected.data(),
                             &expectedLength) != nullptr);

                // Only the first length bytes of mac are compared with the reference; the rest of
                // the buffer is not checked.
                Hmac::Mac mac{};
                const std::size_t length = Hmac::compute(algorithm, key, message, mac);
                const QString where = QStringLiteral("key %1 bytes, message %2 bytes")
                                          .arg(keyLength)
                                          .arg(messageLength);
                QVERIFY2(length == expectedLength, qPrintable(where));
                QVERIFY2(
                    std::equal(expected.begin(), expected.begin() + expectedLength, mac.begin()),
                    qPrintable(where));
            }
        }
    }
};

QTEST_GUILESS_MAIN(HmacTest)
#include "hmac_test.moc"
