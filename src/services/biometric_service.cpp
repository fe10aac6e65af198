#include "services/biometric_service.h"

#include "domain/app_error.h"
#include "services/preference_store.h"
#include "services/stored_preference.h"

#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <argon2.h>
#include <exception>
#include <openssl/crypto.h>
#include <optional>
#include <string>

namespace {
const QString pinKeyName = QString::fromLatin1(BiometricService::pinKey);
const QString enabledKeyName = QString::fromLatin1(BiometricService::biometricEnabledKey);

// Costs far beyond anything this program writes can only come from a damaged record; refusing
// them keeps such a record from stalling the interface thread or exhausting memory.
constexpr qulonglong maxMemoryKiB = 1U << 20;
constexpr qulonglong maxIterations = 16;
constexpr qulonglong maxParallelism = 16;

// The PIN's UTF-8 bytes, wiped once hashed.
class Utf8Secret {
public:
    explicit Utf8Secret(const QString& text)
        : _bytes(text.toUtf8()) {}
    ~Utf8Secret() { OPENSSL_cleanse(_bytes.data(), static_cast<size_t>(_bytes.size())); }
    Utf8Secret(const Utf8Secret&) = delete;
    Utf8Secret& operator=(const Utf8Secret&) = delete;

    [[nodiscard]] const char* data() const { return _bytes.constData(); }
    [[nodiscard]] size_t size() const { return static_cast<size_t>(_bytes.size()); }

private:
    QByteArray _bytes;
};

// A PHC string "$argon2<variant>$[v=<16|19>$]m=<m>,t=<t>,p=<p>$<salt>$<digest>": its variant
// and whether its cost is within bounds. Any other text is a bare PIN.
struct HashedForm {
    argon2_type type = Argon2_id;
    bool costAcceptable = false;
};

std::optional<HashedForm> parseHashed(const QString& record) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\$argon2(id|i|d)\$(?:v=(?:16|19)\$)?m=(\d{1,10}),t=(\d{1,10}),)"
                       R"(p=(\d{1,10})\$[A-Za-z0-9+/]+\$[A-Za-z0-9+/]+\z)"));
    const QRegularExpressionMatch match = form.match(record);
    if (!match.hasMatch())
        return std::nullopt;
    const QString variant = match.captured(1);
    HashedForm parsed;
    parsed.type = variant == QLatin1String("id")  ? Argon2_id
                  : variant == QLatin1String("i") ? Argon2_i
                                                  : Argon2_d;
    parsed.costAcceptable = match.captured(2).toULongLong() <= maxMemoryKiB &&
                            match.captured(3).toULongLong() <= maxIterations &&
                            match.captured(4).toULongLong() <= maxParallelism;
    return parsed;
}

// The library recomputes with the record's own cost and salt and compares in constant time.
bool verifyHashed(const QString& record, const HashedForm& form, const QString& pin) {
    if (!form.costAcceptable)
        return false;
    const QByteArray encoded = record.toLatin1();
    const Utf8Secret secret(pin);
    return argon2_verify(encoded.constData(), secret.data(), secret.size(), form.type) == ARGON2_OK;
}

// Exact match over the whole text, in time that depends only on its length.
bool equalsPlain(const QString& record, const QString& pin) {
    if (record.size() != pin.size())
        return false;
    return CRYPTO_memcmp(record.utf16(), pin.utf16(),
                         static_cast<size_t>(pin.size()) * sizeof(char16_t)) == 0;
}

// Characters as people count them: a pair of UTF-16 surrogates is one.
qsizetype characterCount(const QString& text) {
    return text.toUcs4().size();
}

// A PIN record made on a worker thread, or why it could not be made.
struct Hashed {
    QString record;
    std::exception_ptr failure;
};

// A fresh salt and the PIN hashed into a PHC string; safe on any thread.
QString hashedRecord(const RandomBytes& random, Argon2Cost cost, const QString& pin) {
    const QByteArray salt = random(BiometricService::saltLength);
    if (salt.size() != BiometricService::saltLength)
        throw AppError(QStringLiteral("Secure random source failed"));
    const Utf8Secret secret(pin);
    std::string encoded(argon2_encodedlen(cost.iterations, cost.memoryKiB, cost.parallelism,
                                          BiometricService::saltLength,
                                          BiometricService::digestLength, Argon2_id),
                        '\0');
    const int result =
        argon2id_hash_encoded(cost.iterations, cost.memoryKiB, cost.parallelism, secret.data(),
                              secret.size(), salt.constData(), static_cast<size_t>(salt.size()),
                              BiometricService::digestLength, encoded.data(), encoded.size());
    if (result != ARGON2_OK)
        throw AppError(QStringLiteral("Cannot hash the PIN: ") +
                       QString::fromLatin1(argon2_error_message(result)));
    return QString::fromLatin1(encoded.c_str());
}
} // namespace

BiometricService::BiometricService(PreferenceStore& preferences, RandomBytes random,
                                   Argon2Cost cost)
    : _preferences(preferences)
    , _random(std::move(random))
    , _cost(cost) {}

bool BiometricService::hasPinSet() const {
    return !StoredPreference::readString(_preferences, pinKeyName).value_or(QString()).isEmpty();
}

QFuture<bool> BiometricService::setPin(const QString& pin) {
    if (characterCount(pin) < minimumPinLength)
        return QtFuture::makeReadyFuture(false);
    // argon2id is slow by design: the hash is made on a worker thread and stored back on the
    // store's own. A failure is carried back as it is; the worker would wrap it beyond recognition.
    return QtConcurrent::run([random = _random, cost = _cost, pin] {
               Hashed hashed;
               try {
                   hashed.record = hashedRecord(random, cost, pin);
               } catch (...) {
                   hashed.failure = std::current_exception();
               }
               return hashed;
           })
        .then(&_preferences,
              [this](const Hashed& hashed) {
                  if (hashed.failure)
                      std::rethrow_exception(hashed.failure);
                  return _preferences.setString(pinKeyName, hashed.record);
              })
        .unwrap()
        .then([] { return true; });
}

bool BiometricService::verifyPin(const QString& pin) {
    const QString record =
        StoredPreference::readString(_preferences, pinKeyName).value_or(QString());
    if (record.isEmpty())
        return false;
    if (const auto hashed = parseHashed(record))
        return verifyHashed(record, *hashed, pin);
    if (!equalsPlain(record, pin))
        return false;
    // The answer stands whether or not the rewrite succeeds; a failed one is retried at the
    // next successful check, since the file still holds the bare PIN.
    try {
        (void)_writeHashed(pin);
    } catch (const std::exception&) {
    }
    return true;
}

QFuture<bool> BiometricService::checkPin(const QString& pin) {
    const QString record =
        StoredPreference::readString(_preferences, pinKeyName).value_or(QString());
    const auto hashed = record.isEmpty() ? std::nullopt : parseHashed(record);
    // No record, or a bare PIN of an older version: answered at once, as verifyPin does.
    if (!hashed)
        return QtFuture::makeReadyFuture(verifyPin(pin));
    // argon2id takes tens of milliseconds: the window keeps drawing meanwhile.
    return QtConcurrent::run(
        [record, form = *hashed, pin] { return verifyHashed(record, form, pin); });
}

QFuture<void> BiometricService::removePin() {
    return _preferences.remove(pinKeyName).then([this] { return setEnabled(false); }).unwrap();
}

QFuture<void> BiometricService::setEnabled(bool enabled) {
    return _preferences.setBool(enabledKeyName, enabled);
}

QFuture<void> BiometricService::_writeHashed(const QString& pin) {
    return _preferences.setString(pinKeyName, hashedRecord(_random, _cost, pin));
}
