#include "domain/date_time.h"

#include "domain/format_error.h"

#include <QDateTime>
#include <QRegularExpression>

#include <array>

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

qint64 offsetSeconds(const QString& designator) {
    if (designator.isEmpty() || designator.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0)
        return 0;
    const QString digits = designator.mid(1).remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
    if (hours > 23 || minutes > 59)
        rejectText();
    const qint64 magnitude = hours * 3600 + minutes * 60;
    return designator.startsWith(QLatin1Char('-')) ? -magnitude : magnitude;
}

// The instant at which the local clock shows the given wall time, taken as if it were UTC.
qint64 localWallTimeToSeconds(qint64 wallSeconds) {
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
    const QRegularExpressionMatch match = isoPattern().match(text);
    if (!match.hasMatch())
        rejectText();
    const qint64 year = match.captured(1).toLongLong();
    const int month = capturedInt(match, 2);
    const int day = capturedInt(match, 3);
    const int hour = capturedInt(match, 4);
    const int minute = capturedInt(match, 5);
    const int second = capturedInt(match, 6);
    if (year == 0 && match.captured(1).startsWith(QLatin1Char('-')))
        rejectText(); // "-000000" is not a year in ISO 8601
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        rejectText();

    const qint64 wallSeconds = daysFromCivil(year, month, day) * secondsPerDay +
                               qint64{hour} * 3600 + qint64{minute} * 60 + second;
    const qint64 limitSeconds = maxMicroseconds / microsPerSecond + secondsPerDay;
    if (wallSeconds > limitSeconds || wallSeconds < -limitSeconds)
        rejectText();

    const QString designator = match.captured(8);
    const bool utc = !designator.isEmpty();
    const qint64 seconds =
        utc ? wallSeconds - offsetSeconds(designator) : localWallTimeToSeconds(wallSeconds);
    const qint64 micros = seconds * microsPerSecond + fractionMicros(match.captured(7));
    if (micros > maxMicroseconds || micros < -maxMicroseconds)
        rejectText();
    return {micros, utc};
}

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
