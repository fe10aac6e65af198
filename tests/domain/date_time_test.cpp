/*
 * Tests the DateTime value type: converting microseconds since the epoch to ISO 8601 text and
 * back, accepting and rejecting parsed input, equality and hashing, and conversion to
 * milliseconds. Every value is either local or utc, and both the instant and that kind must
 * survive each round trip. Local expectations depend on the Berlin zone, which initTestCase
 * installs before any test slot runs. Rows marked as the written form use the exact shape that
 * toIso8601 produces, so parsing is checked on that shape as well as on looser input.
 */
#include "domain/date_time.h"
#include "domain/format_error.h"

#include <QtTest>
#include <ctime>

// Local time is Europe/Berlin throughout: +01:00 in winter, +02:00 in summer, with the clock
// jumping from 02:00 to 03:00 on 2024-03-31.
class DateTimeTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs initTestCase before every other slot, so the zone is set before any conversion
    // happens. tzset makes the C library read TZ again, and every local expectation below assumes
    // this zone.
    void initTestCase() {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    // Each row is checked both ways. For example, 1705311045123000 µs is 09:30:45.123 UTC, which
    // is written as 10:30:45.123 in local time at +01:00, or as 09:30:45.123Z when the value is
    // utc. Whole milliseconds are written with three fraction digits, and anything finer with six.
    void isoTextRoundTrip_data() {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<bool>("utc");
        QTest::addColumn<QString>("text");

        QTest::newRow("local winter, whole milliseconds")
            << Q_INT64_C(1705311045123000) << false << "2024-01-15T10:30:45.123";
        QTest::newRow("local with microseconds")
            << Q_INT64_C(1705311045123456) << false << "2024-01-15T10:30:45.123456";
        QTest::newRow("local summer time")
            << Q_INT64_C(1719828000000000) << false << "2024-07-01T12:00:00.000";
        QTest::newRow("local epoch") << Q_INT64_C(0) << false << "1970-01-01T01:00:00.000";
        QTest::newRow("utc") << Q_INT64_C(1705311045123000) << true << "2024-01-15T09:30:45.123Z";
        QTest::newRow("utc with microseconds")
            << Q_INT64_C(1705311045000001) << true << "2024-01-15T09:30:45.000001Z";
        // One microsecond before the epoch must borrow from the seconds and carry back into the
        // previous day, not come out as a negative fraction.
        QTest::newRow("utc just before the epoch")
            << Q_INT64_C(-1) << true << "1969-12-31T23:59:59.999999Z";
        // Year zero is written with four digits, while years past 9999 get a sign and six digits,
        // as the next row shows.
        QTest::newRow("utc year zero")
            << Q_INT64_C(-62167219200000000) << true << "0000-01-01T00:00:00.000Z";
        QTest::newRow("utc five-digit year")
            << Q_INT64_C(253402300800000000) << true << "+010000-01-01T00:00:00.000Z";
    }

    // Parsing the text that was just written must give back both the instant and the utc flag.
    void isoTextRoundTrip() {
        QFETCH(qint64, micros);
        QFETCH(bool, utc);
        QFETCH(QString, text);

        const DateTime value = DateTime::fromMicroseconds(micros, utc);
        QCOMPARE(value.toIso8601(), text);
        const DateTime parsed = DateTime::parseIso8601(text);
        QCOMPARE(parsed.microsecondsSinceEpoch(), micros);
        QCOMPARE(parsed.isUtc(), utc);
    }

    // Text with any offset comes back as utc at the corrected instant. For example, 11:30:45+02:00
    // minus two hours and 04:00:45-0530 plus five and a half hours both give 09:30:45Z.
    void parseAcceptedForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<bool>("utc");

        // Local midnight on 2024-01-15 at +01:00 is 23:00 UTC on the day before.
        QTest::newRow("date only is local midnight")
            << "2024-01-15" << Q_INT64_C(1705273200000000) << false;
        QTest::newRow("hours and minutes")
            << "2024-01-15T10:30" << Q_INT64_C(1705311000000000) << false;
        QTest::newRow("space separator")
            << "2024-01-15 10:30:45" << Q_INT64_C(1705311045000000) << false;
        QTest::newRow("one fraction digit")
            << "2024-01-15T10:30:45.5" << Q_INT64_C(1705311045500000) << false;
        // Digits past the sixth are dropped, not rounded: .123456789 gives 123456 µs.
        QTest::newRow("nine fraction digits truncated")
            << "2024-01-15T10:30:45.123456789" << Q_INT64_C(1705311045123456) << false;
        QTest::newRow("comma fraction")
            << "2024-01-15T10:30:45,25" << Q_INT64_C(1705311045250000) << false;
        QTest::newRow("lower-case z")
            << "2024-01-15T09:30:45z" << Q_INT64_C(1705311045000000) << true;
        QTest::newRow("positive offset with colon is utc")
            << "2024-01-15T11:30:45+02:00" << Q_INT64_C(1705311045000000) << true;
        QTest::newRow("negative offset without colon is utc")
            << "2024-01-15T04:00:45-0530" << Q_INT64_C(1705311045000000) << true;
        QTest::newRow("offset of hours only")
            << "2024-01-15T14:30:45+05" << Q_INT64_C(1705311045000000) << true;
        QTest::newRow("summer time offset from the local zone")
            << "2024-07-01T12:00" << Q_INT64_C(1719828000000000) << false;
        // 02:30 does not exist that night; the offset before the jump puts it at 03:30 summer time.
        QTest::newRow("local time inside the spring gap")
            << "2024-03-31T02:30:00" << Q_INT64_C(1711848600000000) << false;
        QTest::newRow("leap day") << "2024-02-29T00:00:00Z" << Q_INT64_C(1709164800000000) << true;
        // Text in the written shape must follow the same rules as looser text, including the
        // spring gap and the summer offset.
        QTest::newRow("written form inside the spring gap")
            << "2024-03-31T02:30:00.000" << Q_INT64_C(1711848600000000) << false;
        // Four digits are scaled to microseconds: .1234 gives 123400 µs.
        QTest::newRow("four fraction digits, not the written form")
            << "2024-01-15T10:30:45.1234" << Q_INT64_C(1705311045123400) << false;
        QTest::newRow("written form, summer time")
            << "2024-07-01T12:00:00.250" << Q_INT64_C(1719828000250000) << false;
    }

    void parseAcceptedForms() {
        QFETCH(QString, text);
        QFETCH(qint64, micros);
        QFETCH(bool, utc);

        const DateTime parsed = DateTime::parseIso8601(text);
        QCOMPARE(parsed.microsecondsSinceEpoch(), micros);
        QCOMPARE(parsed.isUtc(), utc);
    }

    // Every row must throw FormatError. Fields with the right number of digits are still checked
    // against the calendar and against their ranges, and surrounding spaces are not trimmed.
    void parseRejectsBadText_data() {
        QTest::addColumn<QString>("text");

        QTest::newRow("empty") << "";
        QTest::newRow("words") << "tomorrow";
        QTest::newRow("one-digit month") << "2024-1-15T10:30:00";
        QTest::newRow("month 13") << "2024-13-01T10:30:00";
        QTest::newRow("30 February") << "2024-02-30";
        QTest::newRow("29 February in a common year") << "2023-02-29";
        QTest::newRow("hour 24") << "2024-01-15T24:00:00";
        QTest::newRow("minute 60") << "2024-01-15T10:60:00";
        QTest::newRow("second 60") << "2024-01-15T10:30:60";
        QTest::newRow("separator without time") << "2024-01-15T";
        QTest::newRow("hour without minutes") << "2024-01-15T10";
        QTest::newRow("point without fraction") << "2024-01-15T10:30:45.";
        QTest::newRow("fraction without seconds") << "2024-01-15T10:30.5";
        QTest::newRow("offset hour 24") << "2024-01-15T10:30:00+24:00";
        QTest::newRow("offset minute 60") << "2024-01-15T10:30:00+01:60";
        QTest::newRow("trailing space") << "2024-01-15T10:30:00 ";
        QTest::newRow("leading space") << " 2024-01-15T10:30:00";
        QTest::newRow("written form, month 13") << "2024-13-01T10:30:00.000";
        QTest::newRow("written form, 30 February") << "2024-02-30T10:30:00.000Z";
        QTest::newRow("written form, hour 24") << "2024-01-15T24:00:00.000";
        QTest::newRow("written form, letter in the seconds") << "2024-01-15T10:30:4x.000";
        QTest::newRow("written form, letter in the fraction") << "2024-01-15T10:30:45.12x456Z";
        // A negative sign on year zero is rejected, and so is a year that is too large for a
        // microsecond count.
        QTest::newRow("negative year zero") << "-000000-01-01";
        QTest::newRow("beyond the representable range") << "+999999-01-01T00:00:00Z";
    }

    void parseRejectsBadText() {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)DateTime::parseIso8601(text));
    }

    // Equality compares both the microsecond count and the utc flag, so 1000 µs local and 1000 µs
    // utc are different values.
    void equalityNeedsInstantAndKind_data() {
        QTest::addColumn<qint64>("otherMicros");
        QTest::addColumn<bool>("otherUtc");
        QTest::addColumn<bool>("equal");

        QTest::newRow("same instant, same kind") << Q_INT64_C(1000) << false << true;
        QTest::newRow("same instant in utc") << Q_INT64_C(1000) << true << false;
        QTest::newRow("one microsecond later") << Q_INT64_C(1001) << false << false;
    }

    void equalityNeedsInstantAndKind() {
        QFETCH(qint64, otherMicros);
        QFETCH(bool, otherUtc);
        QFETCH(bool, equal);

        const DateTime value = DateTime::fromMicroseconds(1000, false);
        const DateTime other = DateTime::fromMicroseconds(otherMicros, otherUtc);
        QCOMPARE(value == other, equal);
        // The hash is only compared for equal pairs, because unequal values may share a hash.
        if (equal)
            QCOMPARE(qHash(value), qHash(other));
    }

    // Division rounds towards the past: -1 µs gives -1 ms, not 0, and 1999 µs gives 1 ms.
    void millisecondsRoundTowardsThePast_data() {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<qint64>("millis");

        QTest::newRow("positive") << Q_INT64_C(1999) << Q_INT64_C(1);
        QTest::newRow("negative") << Q_INT64_C(-1) << Q_INT64_C(-1);
        QTest::newRow("negative whole") << Q_INT64_C(-2000) << Q_INT64_C(-2);
    }

    void millisecondsRoundTowardsThePast() {
        QFETCH(qint64, micros);
        QFETCH(qint64, millis);
        QCOMPARE(DateTime::fromMicroseconds(micros, true).toMilliseconds(), millis);
    }

    // Milliseconds are multiplied by 1000 and the value is marked local, so 1705311045123 ms
    // equals 1705311045123000 µs local and is written without Z.
    void fromMillisecondsLocalIsLocal() {
        const DateTime value = DateTime::fromMillisecondsLocal(1705311045123);
        QVERIFY(value == DateTime::fromMicroseconds(1705311045123000, false));
        QCOMPARE(value.toIso8601(), QStringLiteral("2024-01-15T10:30:45.123"));
    }
};

QTEST_GUILESS_MAIN(DateTimeTest)
#include "date_time_test.moc"
