#pragma once

#include <QString>
#include <optional>

// The hash behind an account's HMAC.
enum class OtpAlgorithm { sha1, sha256, sha512 };

// How an account's codes are made, beyond its secret. Most accounts use the defaults; the record
// and the otpauth link carry a value only where it differs from them.
struct OtpParameters {
    static constexpr int defaultDigits = 6;
    static constexpr int minDigits = 6;
    static constexpr int maxDigits = 8;
    static constexpr int defaultPeriod = 30;
    static constexpr int minPeriod = 10;
    static constexpr int maxPeriod = 120;

    OtpAlgorithm algorithm = OtpAlgorithm::sha1;
    int digits = defaultDigits;
    // Seconds per code.
    int period = defaultPeriod;

    [[nodiscard]] bool isDefault() const { return *this == OtpParameters{}; }
    // Within the ranges an account may use.
    [[nodiscard]] bool isValid() const;

    [[nodiscard]] static bool digitsInRange(qint64 digits);
    [[nodiscard]] static bool periodInRange(qint64 period);

    // "SHA1", "SHA256", "SHA512": the spelling of the record and of otpauth links.
    [[nodiscard]] static QString algorithmName(OtpAlgorithm algorithm);
    // Exact spelling only; nothing for any other text.
    [[nodiscard]] static std::optional<OtpAlgorithm> algorithmFromName(const QString& name);

    friend bool operator==(const OtpParameters&, const OtpParameters&) = default;
};

[[nodiscard]] size_t qHash(const OtpParameters& parameters, size_t seed = 0);
