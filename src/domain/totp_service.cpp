#include "domain/totp_service.h"

#include "domain/app_error.h"
#include "domain/base32.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace {

constexpr qint64 msPerSecond = 1000;
constexpr qint64 secondsPerStep = TOTPService::stepMs / msPerSecond;
constexpr quint32 codeModulus = 1'000'000;
constexpr int sha1Length = 20;

// Integer division rounding towards minus infinity (C++ rounds towards zero).
constexpr qint64 floorDiv(qint64 a, qint64 b) {
    const qint64 quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

constexpr qint64 floorMod(qint64 a, qint64 b) {
    return a - floorDiv(a, b) * b;
}

} // namespace

QString TOTPService::generateCode(const QString& secret, qint64 nowMs) {
    return _generateTOTP(Base32::decodeSecret(secret), counterAt(nowMs));
}

QString TOTPService::_generateTOTP(const QByteArray& key, qint64 counter) {
    std::array<unsigned char, 8> message{};
    auto moving = static_cast<quint64>(counter);
    for (auto it = message.rbegin(); it != message.rend(); ++it) {
        *it = static_cast<unsigned char>(moving & 0xFF);
        moving >>= 8;
    }

    // constData() is never null, which keeps OpenSSL happy with an empty key.
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int macLength = 0;
    if (HMAC(EVP_sha1(), key.constData(), static_cast<int>(key.size()), message.data(),
             message.size(), mac.data(), &macLength) == nullptr ||
        macLength != sha1Length) {
        throw AppError(QStringLiteral("HMAC-SHA1 failed"));
    }

    const unsigned offset = mac[sha1Length - 1] & 0x0F;
    const quint32 value = (static_cast<quint32>(mac[offset] & 0x7F) << 24) |
                          (static_cast<quint32>(mac[offset + 1]) << 16) |
                          (static_cast<quint32>(mac[offset + 2]) << 8) |
                          static_cast<quint32>(mac[offset + 3]);

    quint32 code = value % codeModulus;
    QString text(digits, Qt::Uninitialized);
    QChar* const out = text.data();
    for (qsizetype i = digits - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + static_cast<char16_t>(code % 10));
        code /= 10;
    }
    return text;
}

qint64 TOTPService::counterAt(qint64 nowMs) {
    return floorDiv(floorDiv(nowMs, msPerSecond), secondsPerStep);
}

qint64 TOTPService::validUntilMs(qint64 nowMs) {
    return floorDiv(nowMs, stepMs) * stepMs + stepMs;
}

DateTime TOTPService::getValidUntil(qint64 nowMs) {
    return DateTime::fromMillisecondsLocal(validUntilMs(nowMs));
}

int TOTPService::getSecondsRemaining(qint64 nowMs) {
    return static_cast<int>(secondsPerStep -
                            floorMod(floorDiv(nowMs, msPerSecond), secondsPerStep));
}
