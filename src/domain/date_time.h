#pragma once

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

// An instant with microsecond precision together with the way it is shown: in local time or in
// UTC. Two values are equal only when both the instant and the kind agree.
class DateTime {
public:
    // The furthest instant from the epoch either way: 100,000,000 days, so every value and its
    // millisecond and broken-down forms stay far inside the integer and calendar ranges.
    static constexpr qint64 maxMicroseconds = 8'640'000'000'000'000'000LL;

    DateTime() = default;

    [[nodiscard]] static DateTime fromMillisecondsLocal(qint64 ms);
    [[nodiscard]] static DateTime fromMicroseconds(qint64 us, bool utc);
    // Throws FormatError when the text is not an ISO 8601 date and time (see the .cpp for the
    // accepted forms). Text without an offset is local time, text with "Z" or an offset is UTC.
    [[nodiscard]] static DateTime parseIso8601(const QString& text);

    [[nodiscard]] qint64 microsecondsSinceEpoch() const { return _microseconds; }
    // Rounded towards the past, so the millisecond agrees with the one the text form shows.
    [[nodiscard]] qint64 toMilliseconds() const;
    [[nodiscard]] bool isUtc() const { return _utc; }
    [[nodiscard]] DateTime toUtc() const { return {_microseconds, true}; }
    [[nodiscard]] DateTime toLocal() const { return {_microseconds, false}; }

    // "YYYY-MM-DDTHH:MM:SS.mmm", then three more digits when the microseconds are not zero, then
    // "Z" for UTC. Local time carries no offset.
    [[nodiscard]] QString toIso8601() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    DateTime(qint64 microseconds, bool utc)
        : _microseconds(microseconds)
        , _utc(utc) {}

    qint64 _microseconds = 0;
    bool _utc = false;
};

inline size_t qHash(const DateTime& value, size_t seed = 0) {
    return qHashMulti(seed, value.microsecondsSinceEpoch(), value.isUtc());
}
