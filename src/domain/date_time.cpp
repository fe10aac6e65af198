#include "domain/date_time.h"

#include "domain/format_error.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>

namespace {
constexpr qint64 microsPerSecond = 1'000'000;
constexpr qint64 secondsPerDay = 86'400;
constexpr qint64 julianDayOfEpoch = 2'440'588;

// Floor division, so instants before the epoch still split into a day and a time of day >= 0.
constexpr qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

struct CivilDate {
    qint64 year = 1970;
    int month = 1;
    int day = 1;
};

// Proleptic Gregorian calendar with a year 0, as ISO 8601 counts (QDate has no year 0).
constexpr qint64 daysFromCivil(qint64 year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const qint64 era = floorDiv(year, 400);
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

constexpr CivilDate civilFromDays(qint64 days) {
    days += 719'468;
    const qint64 era = floorDiv(days, 146'097);
    const qint64 dayOfEra = days - era * 146'097;
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr bool isLeapYear(qint64 year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int daysInMonth(qint64 year, int month) {
    constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

QString yearText(qint64 year) {
    if (year >= 0 && year <= 9999)
        return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    return (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           QStringLiteral("%1").arg(qAbs(year), 6, 10, QLatin1Char('0'));
}

QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

[[noreturn]] void rejectText() {
    // The text itself stays out of the message: it may come from decrypted backup content.
    throw FormatError(QStringLiteral("Invalid ISO 8601 date and time"));
}

int capturedInt(const QRegularExpressionMatch& match, int group, int fallback = 0) {
    const QString text = match.captured(group);
    return text.isEmpty() ? fallback : text.toInt();
}

// Six digits of microseconds from a fraction of any length; digits beyond are dropped.
qint64 fractionMicros(const QString& digits) {
    return digits.left(6).leftJustified(6, QLatin1Char('0')).toLongLong();
}

qint64 offsetSeconds(QStringView designator) {
    if (designator.isEmpty() || designator.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0)
        return 0;
    const QString digits = designator.mid(1).toString().remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
    if (hours > 23 || minutes > 59)
        rejectText();
    const qint64 magnitude = hours * 3600 + minutes * 60;
    return designator.startsWith(QLatin1Char('-')) ? -magnitude : magnitude;
}

// The instant at which the local clock shows the given wall time, taken as if it were UTC.
qint64 convertLocalWallTime(qint64 wallSeconds) {
    const qint64 days = floorDiv(wallSeconds, secondsPerDay);
    const QDate date = QDate::fromJulianDay(days + julianDayOfEpoch);
    const QTime time = QTime::fromMSecsSinceStartOfDay(
        static_cast<int>((wallSeconds - days * secondsPerDay) * 1000));
    const QDateTime local(date, time, Qt::LocalTime);
    if (local.isValid())
        return local.toSecsSinceEpoch();
    // The wall time falls into a gap where the clock jumps forward: keep the offset from before
    // the jump, which lands after the gap, the way the clock itself reads it.
    const int offsetBefore =
        QDateTime::fromSecsSinceEpoch(wallSeconds - secondsPerDay, Qt::LocalTime).offsetFromUtc();
    return wallSeconds - offsetBefore;
}

// A stored account list holds one validity per account, nearly all the same wall time, and the
// local-time conversion costs more than the rest of reading the text: the last answer is kept.
qint64 localWallTimeToSeconds(qint64 wallSeconds) {
    struct Converted {
        qint64 wallSeconds = 0;
        qint64 seconds = 0;
        bool valid = false;
    };
    thread_local Converted last;
    if (!last.valid || last.wallSeconds != wallSeconds)
        last = {wallSeconds, convertLocalWallTime(wallSeconds), true};
    return last.seconds;
}

// The parts of a date and time as read from the text, before any range check.
struct Fields {
    qint64 year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    qint64 fractionMicros = 0;
    bool negativeYear = false;
    // Empty for local time, else "Z" or the offset as written.
    QStringView designator;
};

DateTime instantOf(const Fields& fields);

// The digits at text[from, from + count) as a number; -1 when any of them is not a digit.
qint64 digitsAt(QStringView text, qsizetype from, qsizetype count) {
    qint64 value = 0;
    for (qsizetype index = from; index < from + count; ++index) {
        const char16_t c = text[index].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Exactly the form toIso8601() writes for a year of four digits ("2024-01-15T10:30:45.123", then
// maybe three more digits and "Z"), read without the general pattern, which costs several times
// more; nothing when the text has any other form.
std::optional<Fields> writtenForm(QStringView text) {
    const bool utc = text.endsWith(u'Z');
    const qsizetype length = text.size() - (utc ? 1 : 0);
    if (length != 23 && length != 26)
        return std::nullopt;
    if (text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' ||
        text[16] != u':' || text[19] != u'.')
        return std::nullopt;
    const std::array<qint64, 7> numbers{digitsAt(text, 0, 4),           digitsAt(text, 5, 2),
                                        digitsAt(text, 8, 2),           digitsAt(text, 11, 2),
                                        digitsAt(text, 14, 2),          digitsAt(text, 17, 2),
                                        digitsAt(text, 20, length - 20)};
    if (std::ranges::any_of(numbers, [](qint64 number) { return number < 0; }))
        return std::nullopt;
    return Fields{.year = numbers[0],
                  .month = static_cast<int>(numbers[1]),
                  .day = static_cast<int>(numbers[2]),
                  .hour = static_cast<int>(numbers[3]),
                  .minute = static_cast<int>(numbers[4]),
                  .second = static_cast<int>(numbers[5]),
                  .fractionMicros = length == 23 ? numbers[6] * 1000 : numbers[6],
                  .designator = utc ? text.last(1) : QStringView()};
}

const QRegularExpression& isoPattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]\d{6}|\d{4})-(\d{2})-(\d{2}))"
        R"((?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?([Zz]|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    return pattern;
}
} // namespace

DateTime DateTime::fromMillisecondsLocal(qint64 ms) {
    return {ms * 1000, false};
}

DateTime DateTime::fromMicroseconds(qint64 us, bool utc) {
    return {us, utc};
}

qint64 DateTime::toMilliseconds() const {
    return floorDiv(_microseconds, 1000);
}

DateTime DateTime::parseIso8601(const QString& text) {
    if (const std::optional<Fields> fields = writtenForm(text))
        return instantOf(*fields);
    const QRegularExpressionMatch match = isoPattern().match(text);
    if (!match.hasMatch())
        rejectText();
    return instantOf({.year = match.captured(1).toLongLong(),
                      .month = capturedInt(match, 2),
                      .day = capturedInt(match, 3),
                      .hour = capturedInt(match, 4),
                      .minute = capturedInt(match, 5),
                      .second = capturedInt(match, 6),
                      .fractionMicros = fractionMicros(match.captured(7)),
                      .negativeYear = match.capturedView(1).startsWith(QLatin1Char('-')),
                      .designator = match.capturedView(8)});
}

namespace {
DateTime instantOf(const Fields& fields) {
    const auto [year, month, day, hour, minute, second, fraction, negativeYear, designator] =
        fields;
    if (year == 0 && negativeYear)
        rejectText(); // "-000000" is not a year in ISO 8601
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        rejectText();

    const qint64 wallSeconds = daysFromCivil(year, month, day) * secondsPerDay +
                               qint64{hour} * 3600 + qint64{minute} * 60 + second;
    const qint64 limitSeconds = DateTime::maxMicroseconds / microsPerSecond + secondsPerDay;
    if (wallSeconds > limitSeconds || wallSeconds < -limitSeconds)
        rejectText();

    const bool utc = !designator.isEmpty();
    const qint64 seconds =
        utc ? wallSeconds - offsetSeconds(designator) : localWallTimeToSeconds(wallSeconds);
    const qint64 micros = seconds * microsPerSecond + fraction;
    if (micros > DateTime::maxMicroseconds || micros < -DateTime::maxMicroseconds)
        rejectText();
    return DateTime::fromMicroseconds(micros, utc);
}
} // namespace

QString DateTime::toIso8601() const {
    const qint64 ms = toMilliseconds();
    const qint64 extraMicros = _microseconds - ms * 1000;
    qint64 days = 0;
    qint64 msOfDay = 0;
    if (_utc) {
        days = floorDiv(ms, secondsPerDay * 1000);
        msOfDay = ms - days * secondsPerDay * 1000;
    } else {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
        days = local.date().toJulianDay() - julianDayOfEpoch;
        msOfDay = local.time().msecsSinceStartOfDay();
    }
    const CivilDate date = civilFromDays(days);
    QString text =
        yearText(date.year) + QLatin1Char('-') + twoDigits(date.month) + QLatin1Char('-') +
        twoDigits(date.day) + QLatin1Char('T') + twoDigits(msOfDay / 3'600'000) + QLatin1Char(':') +
        twoDigits(msOfDay / 60'000 % 60) + QLatin1Char(':') + twoDigits(msOfDay / 1000 % 60) +
        QLatin1Char('.') + QStringLiteral("%1").arg(msOfDay % 1000, 3, 10, QLatin1Char('0'));
    if (extraMicros != 0)
        text += QStringLiteral("%1").arg(extraMicros, 3, 10, QLatin1Char('0'));
    if (_utc)
        text += QLatin1Char('Z');
    return text;
}
