/*
 * Checks an account's digits and period against the header's ranges, and converts the hash choice
 * to and from the spelling used by records and links. The name lookup is built on algorithmName,
 * so the two spellings cannot drift apart.
 */
#include "domain/otp_parameters.h"

#include <QHashFunctions>

bool OtpParameters::isValid() const {
    return digitsInRange(digits) && periodInRange(period);
}

bool OtpParameters::digitsInRange(qint64 digits) {
    return digits >= minDigits && digits <= maxDigits;
}

bool OtpParameters::periodInRange(qint64 period) {
    return period >= minPeriod && period <= maxPeriod;
}

QString OtpParameters::algorithmName(OtpAlgorithm algorithm) {
    switch (algorithm) {
    case OtpAlgorithm::sha256:
        return QStringLiteral("SHA256");
    case OtpAlgorithm::sha512:
        return QStringLiteral("SHA512");
    case OtpAlgorithm::sha1:
        break;
    }
    // sha1 leaves the switch and ends here, and so would any value the switch does not name.
    return QStringLiteral("SHA1");
}

// Compares exact text against each name in turn, so "sha256" in lower case gives nothing.
std::optional<OtpAlgorithm> OtpParameters::algorithmFromName(const QString& name) {
    for (const OtpAlgorithm algorithm :
         {OtpAlgorithm::sha1, OtpAlgorithm::sha256, OtpAlgorithm::sha512}) {
        if (name == algorithmName(algorithm))
            return algorithm;
    }
    return std::nullopt;
}

size_t qHash(const OtpParameters& parameters, size_t seed) {
    return qHashMulti(seed, static_cast<int>(parameters.algorithm), parameters.digits,
                      parameters.period);
}
