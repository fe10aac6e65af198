/*
 * Turns account records to and from their stored JSON and builds changed copies of them. Reading
 * goes through readAuthCode, written once for both JSON kinds, which pulls each key through small
 * helpers that throw FormatError naming only the key; the Fields constructor then checks the OTP
 * parameters. The user-entered fields sit in one implicitly shared block, while the code and its
 * expiry sit beside it, so copyWith and withCodeAt detach that block only when a stored field
 * changes. Equality takes a shortcut when two records share a block, and the hash covers every
 * field.
 */
#include "domain/auth_code.h"

#include "domain/format_error.h"
#include "domain/invalid_argument_error.h"
#include "domain/totp_service.h"

#include <cmath>
#include <limits>

namespace {
// Messages name the key only: values may be secret or come from decrypted backups.
[[noreturn]] void rejectMember(const char* key, const char* problem) {
    // With key "color" and problem "is out of range" the message reads: Account member "color" is
    // out of range.
    throw FormatError(
        QStringLiteral("Account member \"%1\" %2").arg(QLatin1String(key), QLatin1String(problem)));
}

// An absent key and a JSON null give the same nullptr, so every reader below treats them alike;
// the pointer stays valid as long as the object does.
template <typename Json>
const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Absent, null and non-text values all fail with one message.
template <typename Json>
QString requiredText(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value || !value->is_string())
        rejectMember(key, "is missing or not text");
    return QString::fromStdString(value->template get<std::string>());
}

// Absent or null gives nullopt, but a value of another type is refused rather than ignored.
template <typename Json>
std::optional<QString> optionalText(const Json& object, const char* key) {
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        rejectMember(key, "is not text");
    return QString::fromStdString(value->template get<std::string>());
}

// A JSON number as an integer, a real one truncated. Integers are taken as such, never through a
// double, and a real outside the 64-bit range is refused instead of converted.
template <typename Json>
std::optional<qint64> truncatedInteger(const Json& value) {
    // Both bounds are doubles: -2^63 is accepted and 2^63 is not, so the range is exactly that of
    // qint64; the negated test also refuses NaN.
    constexpr double twoTo63 = 9223372036854775808.0;
    // Unsigned values above the qint64 maximum, such as 2^63, are refused.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.template get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(unsignedValue);
    }
    if (value.is_number_integer())
        return value.template get<std::int64_t>();
    // Only reals reach here; the cast truncates toward zero, so -3.7 becomes -3.
    const double real = value.template get<double>();
    if (!(real >= -twoTo63 && real < twoTo63))
        return std::nullopt;
    return static_cast<qint64>(real);
}

template <typename Json>
quint32 colorOf(const Json& object) {
    const Json* value = member(object, "color");
    if (!value || !value->is_number())
        rejectMember("color", "is missing or not a number");
    // The low four bytes are the ARGB channels, as for any integer colour value.
    if (value->is_number_unsigned())
        return static_cast<quint32>(value->template get<std::uint64_t>());
    // Negative integers and reals keep their low 32 bits after truncation, so -1 gives 0xFFFFFFFF;
    // an unsigned value above wraps the same way, 0x1FF1E88E5 becoming 0xFF1E88E5.
    const std::optional<qint64> integer = truncatedInteger(*value);
    if (!integer)
        rejectMember("color", "is out of range");
    return static_cast<quint32>(*integer);
}

template <typename Json>
qint64 sortOrderOf(const Json& object) {
    // Absent or null gives sort order 0.
    const Json* value = member(object, "sortOrder");
    if (!value)
        return 0;
    if (!value->is_number())
        rejectMember("sortOrder", "is not a number");
    const std::optional<qint64> integer = truncatedInteger(*value);
    if (!integer)
        rejectMember("sortOrder", "is out of range");
    return *integer;
}

template <typename Json>
DateTime validUntilOf(const Json& object) {
    const QString text = requiredText(object, "validUntil");
    // The parser's own message is dropped and replaced by one naming the key; rejectMember never
    // returns, so no value is needed after the catch.
    try {
        return DateTime::parseIso8601(text);
    } catch (const FormatError&) {
        rejectMember("validUntil", "is not an ISO 8601 date and time");
    }
}

template <typename Json>
AuthCodeCategory categoryOf(const Json& object) {
    // Absent or null gives the default category; a resolution failure keeps the inner message
    // after the key.
    const Json* value = member(object, "category");
    if (!value)
        return AuthCodeCategory::defaultCategory();
    if (!value->is_string())
        rejectMember("category", "is not text");
    const QString id = QString::fromStdString(value->template get<std::string>());
    try {
        return AuthCodeCategory::fromJson(id);
    } catch (const FormatError& error) {
        throw FormatError(QStringLiteral("Account member \"category\" cannot be resolved: ") +
                          error.message());
    }
}

template <typename Json>
std::optional<AuthCodeIcon> predefinedIconOf(const Json& object) {
    // A name that matches no predefined icon is refused instead of falling back to none.
    const std::optional<QString> name = optionalText(object, "predefinedIcon");
    if (!name)
        return std::nullopt;
    const std::optional<AuthCodeIcon> icon = authCodeIconFromName(*name);
    if (!icon)
        rejectMember("predefinedIcon", "is not the name of a predefined icon");
    return icon;
}

// A small whole number within a range; absent or null gives the default. A real is taken only
// when it has no fractional part, so 8.0 is 8 but 7.5 is refused rather than rounded.
template <typename Json>
int rangedIntegerOf(const Json& object, const char* key, int fallback, bool (*inRange)(qint64)) {
    const Json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        rejectMember(key, "is not a number");
    // A huge real such as 1e300 passes this whole-number test but is then refused as out of range
    // by truncatedInteger.
    if (value->is_number_float()) {
        const double real = value->template get<double>();
        if (std::trunc(real) != real)
            rejectMember(key, "is not a whole number");
    }
    const std::optional<qint64> integer = truncatedInteger(*value);
    // A value outside the allowed range and one beyond 64 bits give the same message.
    if (!integer || !inRange(*integer))
        rejectMember(key, "is out of range");
    return static_cast<int>(*integer);
}

template <typename Json>
OtpParameters parametersOf(const Json& object) {
    // Starts from the defaults; each key overrides its part only when present and not null.
    OtpParameters parameters;
    if (const std::optional<QString> name = optionalText(object, "algorithm")) {
        const std::optional<OtpAlgorithm> algorithm = OtpParameters::algorithmFromName(*name);
        if (!algorithm)
            rejectMember("algorithm", "is not SHA1, SHA256 or SHA512");
        parameters.algorithm = *algorithm;
    }
    parameters.digits = rangedIntegerOf(object, "digits", OtpParameters::defaultDigits,
                                        &OtpParameters::digitsInRange);
    parameters.period = rangedIntegerOf(object, "period", OtpParameters::defaultPeriod,
                                        &OtpParameters::periodInRange);
    return parameters;
}

// Used by the Fields constructor and by apply, so readAuthCode, the public constructor and
// copyWith all reach it; it throws InvalidArgumentError, not FormatError.
void requireValid(const OtpParameters& parameters) {
    if (!parameters.isValid())
        throw InvalidArgumentError(QStringLiteral("Account parameters out of range"));
}

template <typename Json>
AuthCode readAuthCode(const Json& object) {
    if (!object.is_object())
        throw FormatError(QStringLiteral("Account record is not a JSON object"));
    // Braced initialisation evaluates its elements left to right, so with several bad keys the
    // first in this order is the one named.
    return {requiredText(object, "id"),
            requiredText(object, "name"),
            requiredText(object, "secret"),
            requiredText(object, "currentCode"),
            validUntilOf(object),
            colorOf(object),
            sortOrderOf(object),
            categoryOf(object),
            optionalText(object, "customIconUrl"),
            predefinedIconOf(object),
            parametersOf(object)};
}

// For toString only: an absent value prints as null.
QString optionalText(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

// Only for parameters other than the defaults, so the text of every other record stays as it was.
QString parametersText(const OtpParameters& parameters) {
    if (parameters.isDefault())
        return {};
    return QStringLiteral(", algorithm: ") + OtpParameters::algorithmName(parameters.algorithm) +
           QStringLiteral(", digits: ") + QString::number(parameters.digits) +
           QStringLiteral(", period: ") + QString::number(parameters.period);
}
} // namespace

AuthCode::Fields::Fields(QString id, QString name, QString secret, quint32 color, qint64 sortOrder,
                         AuthCodeCategory category, std::optional<QString> customIconUrl,
                         std::optional<AuthCodeIcon> predefinedIcon, OtpParameters parameters)
    : id(std::move(id))
    , name(std::move(name))
    , secret(std::move(secret))
    , color(color)
    , sortOrder(sortOrder)
    , category(std::move(category))
    , customIconUrl(std::move(customIconUrl))
    , predefinedIcon(predefinedIcon)
    , parameters(parameters) {
    requireValid(parameters);
}

// currentCode and validUntil are left out, since they live beside the shared block and changing
// them must not detach it.
bool AuthCode::Fields::areChangedBy(const AuthCodeChanges& changes) {
    return changes.name || changes.secret || changes.color || changes.sortOrder ||
           changes.category || changes.customIconUrl || changes.predefinedIcon ||
           changes.parameters;
}

// Runs only on a copy that has just detached. Parameters are checked before being stored; when
// that throws, the half-changed copy is dropped and the original is untouched.
void AuthCode::Fields::apply(const AuthCodeChanges& changes) {
    if (changes.name)
        name = *changes.name;
    if (changes.secret)
        secret = *changes.secret;
    if (changes.color)
        color = *changes.color;
    if (changes.sortOrder)
        sortOrder = *changes.sortOrder;
    if (changes.category)
        category = *changes.category;
    if (changes.customIconUrl)
        customIconUrl = *changes.customIconUrl;
    if (changes.predefinedIcon)
        predefinedIcon = *changes.predefinedIcon;
    if (changes.parameters) {
        requireValid(*changes.parameters);
        parameters = *changes.parameters;
    }
}

AuthCode::AuthCode(QString id, QString name, QString secret, QString currentCode,
                   DateTime validUntil, quint32 color, qint64 sortOrder, AuthCodeCategory category,
                   std::optional<QString> customIconUrl, std::optional<AuthCodeIcon> predefinedIcon,
                   OtpParameters parameters)
    : _fields(new Fields(std::move(id), std::move(name), std::move(secret), color, sortOrder,
                         std::move(category), std::move(customIconUrl), predefinedIcon, parameters))
    , _currentCode(std::move(currentCode))
    , _validUntil(validUntil) {}

// Both overloads share readAuthCode, so plain and ordered JSON are read by the same rules.
AuthCode AuthCode::fromJson(const nlohmann::json& object) {
    return readAuthCode(object);
}

AuthCode AuthCode::fromJson(const nlohmann::ordered_json& object) {
    return readAuthCode(object);
}

nlohmann::ordered_json AuthCode::toJson() const {
    // ordered_json keeps insertion order, which fixes the key order of the stored text.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["id"] = id().toStdString();
    object["name"] = name().toStdString();
    object["secret"] = secret().toStdString();
    object["currentCode"] = currentCode().toStdString();
    object["validUntil"] = validUntil().toIso8601().toStdString();
    object["color"] = color();
    object["sortOrder"] = sortOrder();
    object["category"] = category().toJson().toStdString();
    object["customIconUrl"] =
        customIconUrl() ? nlohmann::ordered_json(customIconUrl()->toStdString()) : nullptr;
    object["predefinedIcon"] =
        predefinedIcon() ? nlohmann::ordered_json(authCodeIconName(*predefinedIcon()).toStdString())
                         : nullptr;
    const OtpParameters& otp = parameters();
    // Each of the three is compared against its default on its own, so a record differing only in
    // period writes "period" alone.
    if (otp.algorithm != OtpParameters{}.algorithm)
        object["algorithm"] = OtpParameters::algorithmName(otp.algorithm).toStdString();
    if (otp.digits != OtpParameters::defaultDigits)
        object["digits"] = otp.digits;
    if (otp.period != OtpParameters::defaultPeriod)
        object["period"] = otp.period;
    return object;
}

AuthCode AuthCode::copyWith(const AuthCodeChanges& changes) const {
    // The copy shares the block with the original until apply writes to it.
    AuthCode copy(*this);
    // A new code alone leaves the fields shared with the original.
    if (Fields::areChangedBy(changes))
        copy._fields->apply(changes); // detaches: the original keeps its data
    if (changes.currentCode)
        copy._currentCode = *changes.currentCode;
    if (changes.validUntil)
        copy._validUntil = *changes.validUntil;
    return copy;
}

// The step length comes from the record's own period for both the code and its expiry.
AuthCode AuthCode::withCodeAt(qint64 nowMs) const {
    const OtpParameters& otp = parameters();
    return copyWith({.currentCode = TOTPService::generateCode(secret(), otp, nowMs),
                     .validUntil = TOTPService::getValidUntil(nowMs, otp.period)});
}

QString AuthCode::toString() const {
    // Plain concatenation: field values may hold "%1" and must not be taken as placeholders.
    const QString icon = predefinedIcon()
                             ? QStringLiteral("AuthCodeIcon.") + authCodeIconName(*predefinedIcon())
                             : QStringLiteral("null");
    // The colour is padded to eight lowercase hex digits, so 0x0000FF00 prints as 0x0000ff00.
    return QStringLiteral("AuthCode(id: ") + id() + QStringLiteral(", name: ") + name() +
           QStringLiteral(", currentCode: ") + currentCode() + QStringLiteral(", validUntil: ") +
           validUntil().toIso8601() + QStringLiteral(", color: 0x") +
           QStringLiteral("%1").arg(color(), 8, 16, QLatin1Char('0')) +
           QStringLiteral(", sortOrder: ") + QString::number(sortOrder()) +
           QStringLiteral(", category: AuthCodeCategory(id: ") + category().id() +
           QStringLiteral(", label: ") + category().label() + QStringLiteral("), customIconUrl: ") +
           optionalText(customIconUrl()) + QStringLiteral(", predefinedIcon: ") + icon +
           parametersText(parameters()) + QLatin1Char(')');
}

// Records sharing one block can differ only in code and expiry; otherwise every field is compared,
// so separately built equal records are still equal.
bool operator==(const AuthCode& a, const AuthCode& b) {
    if (a._fields == b._fields)
        return a.currentCode() == b.currentCode() && a.validUntil() == b.validUntil();
    return a.id() == b.id() && a.name() == b.name() && a.secret() == b.secret() &&
           a.currentCode() == b.currentCode() && a.validUntil() == b.validUntil() &&
           a.color() == b.color() && a.sortOrder() == b.sortOrder() &&
           a.category() == b.category() && a.customIconUrl() == b.customIconUrl() &&
           a.predefinedIcon() == b.predefinedIcon() && a.parameters() == b.parameters();
}

// The optionals go in as a presence flag plus a value, so an absent URL and an empty one feed
// different values to the hash; an absent icon goes in as -1.
size_t qHash(const AuthCode& code, size_t seed) {
    const std::optional<AuthCodeIcon>& icon = code.predefinedIcon();
    return qHashMulti(seed, code.id(), code.name(), code.secret(), code.currentCode(),
                      code.validUntil(), code.color(), code.sortOrder(), code.category(),
                      code.customIconUrl().has_value(), code.customIconUrl().value_or(QString()),
                      icon.has_value(), icon ? static_cast<int>(*icon) : -1, code.parameters());
}
