/*
 * Generates time-based one-time codes and the timing figures around them. generateCode decodes the
 * Base32 secret, turns the time into a step counter with counterAt, and hands both to
 * _generateTOTP. _generateTOTP computes an HMAC of the counter and truncates it to decimal digits.
 * counterAt, validUntilMs and getSecondsRemaining use floor division, so a time before the epoch
 * falls into the step it lies in, not the one nearer zero; each checks the period before dividing.
 */
#include "domain/totp_service.h"

#include "domain/base32.h"
#include "domain/hmac.h"
#include "domain/invalid_argument_error.h"

#include <array>
#include <cstddef>

namespace {

constexpr qint64 msPerSecond = 1000;
// Indexed by digit count: a code of n digits is the truncated value modulo powersOfTen[n].
constexpr std::array<quint32, OtpParameters::maxDigits + 1> powersOfTen{
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};

// Integer division rounding towards minus infinity (C++ rounds towards zero).
constexpr qint64 floorDiv(qint64 a, qint64 b) {
    const qint64 quotient = a / b;
    // Example: floorDiv(-1, 1000) has quotient 0 and remainder -1 with differing signs, so it
    // gives -1; floorDiv(1999, 1000) stays 1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

constexpr qint64 floorMod(qint64 a, qint64 b) {
    return a - floorDiv(a, b) * b;
}

// A zero or negative period would divide by zero or run time backwards.
qint64 checkedPeriod(int periodSeconds) {
    if (periodSeconds < 1)
        throw InvalidArgumentError(QStringLiteral("The period must be at least one second"));
    return periodSeconds;
}

} // namespace

QString TOTPService::generateCode(const QString& secret, qint64 nowMs) {
    return _generateTOTP(Base32::decodeSecret(secret), counterAt(nowMs));
}

QString TOTPService::generateCode(const QString& secret, const OtpParameters& parameters,
                                  qint64 nowMs) {
    return _generateTOTP(Base32::decodeSecret(secret), counterAt(nowMs, parameters.period),
                         parameters.algorithm, parameters.digits);
}

QString TOTPService::_generateTOTP(const QByteArray& key, qint64 counter) {
    return _generateTOTP(key, counter, OtpAlgorithm::sha1, digits);
}

QString TOTPService::_generateTOTP(const QByteArray& key, qint64 counter, OtpAlgorithm algorithm,
                                   int digitCount) {
    // Checked before the HMAC; this also keeps the index into powersOfTen in range.
    if (!OtpParameters::digitsInRange(digitCount))
        throw InvalidArgumentError(QStringLiteral("A code has 6, 7 or 8 digits"));

    std::array<unsigned char, 8> message{};
    // Conversion to unsigned is modular, so a negative counter is encoded as its 64-bit
    // two's-complement pattern.
    auto moving = static_cast<quint64>(counter);
    // Big-endian: the last byte takes the lowest bits. (clang-tidy 14 cannot read libstdc++ 12's
    // <ranges>, so no reverse view here.)
    for (std::size_t i = message.size(); i > 0; --i) {
        message[i - 1] = static_cast<unsigned char>(moving & 0xFF);
        moving >>= 8;
    }

    Hmac::Mac mac{};
    const std::size_t macLength =
        Hmac::compute(algorithm,
                      {reinterpret_cast<const unsigned char*>(key.constData()),
                       static_cast<std::size_t>(key.size())},
                      message, mac);

    // Dynamic truncation: the last byte's low nibble picks four bytes, which every one of the
    // hashes (20 bytes or more) has room for.
    const unsigned offset = mac[macLength - 1] & 0x0F;
    // Masking the top bit keeps the value within 31 bits, as RFC 4226 truncation requires.
    const quint32 value = (static_cast<quint32>(mac[offset] & 0x7F) << 24) |
                          (static_cast<quint32>(mac[offset + 1]) << 16) |
                          (static_cast<quint32>(mac[offset + 2]) << 8) |
                          static_cast<quint32>(mac[offset + 3]);

    quint32 code = value % powersOfTen[static_cast<size_t>(digitCount)];
    QString text(digitCount, Qt::Uninitialized);
    QChar* const out = text.data();
    // Digits are written from the right for the full count, so a small remainder keeps its leading
    // zeros: 42 with six digits gives "000042".
    for (qsizetype i = digitCount - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + static_cast<char16_t>(code % 10));
        code /= 10;
    }
    return text;
}

qint64 TOTPService::counterAt(qint64 nowMs) {
    return counterAt(nowMs, OtpParameters::defaultPeriod);
}

qint64 TOTPService::counterAt(qint64 nowMs, int periodSeconds) {
    return floorDiv(floorDiv(nowMs, msPerSecond), checkedPeriod(periodSeconds));
}

qint64 TOTPService::validUntilMs(qint64 nowMs) {
    return validUntilMs(nowMs, OtpParameters::defaultPeriod);
}

qint64 TOTPService::validUntilMs(qint64 nowMs, int periodSeconds) {
    const qint64 periodMs = checkedPeriod(periodSeconds) * msPerSecond;
    // Example with 30 s: nowMs 45 000 floors to 30 000, so the step ends at 60 000; exactly 60 000
    // gives 90 000.
    return floorDiv(nowMs, periodMs) * periodMs + periodMs;
}

DateTime TOTPService::getValidUntil(qint64 nowMs) {
    return getValidUntil(nowMs, OtpParameters::defaultPeriod);
}

DateTime TOTPService::getValidUntil(qint64 nowMs, int periodSeconds) {
    return DateTime::fromMillisecondsLocal(validUntilMs(nowMs, periodSeconds));
}

int TOTPService::getSecondsRemaining(qint64 nowMs) {
    return getSecondsRemaining(nowMs, OtpParameters::defaultPeriod);
}

int TOTPService::getSecondsRemaining(qint64 nowMs, int periodSeconds) {
    const qint64 period = checkedPeriod(periodSeconds);
    // Example with 30 s: at 59 999 ms the whole second is 59, and 59 mod 30 is 29, leaving 1; at
    // 60 000 ms, 60 mod 30 is 0, leaving 30.
    return static_cast<int>(period - floorMod(floorDiv(nowMs, msPerSecond), period));
}
