/*
 * Checks ProtobufReader, which is built over a byte array and hands back one Field per next() call
 * until atEnd(), against hand-built wire-format bytes. readAll flattens each field into a text
 * line so that a whole message compares as one string list. Malformed input must raise FormatError
 * with a fixed message prefix. Group nesting is tried at maxGroupDepth and one level past it, and
 * a seeded random sweep checks that arbitrary bytes either read or throw FormatError.
 */
#include "domain/format_error.h"
#include "domain/protobuf_reader.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Every field of the input, one line each: "number type integer hex-bytes".
QStringList readAll(const QByteArray& data) {
    QStringList fields;
    ProtobufReader reader(data);
    // Any FormatError thrown by next() passes straight out of readAll. The malformed-data and
    // depth tests rely on that.
    while (!reader.atEnd()) {
        const ProtobufReader::Field field = reader.next();
        // The integer prints in decimal, and the largest varint row expects 18446744073709551615,
        // so it is unsigned 64-bit. Bytes print as hex and are empty for non-length fields, which
        // is why expected lines such as "1 0 150 " end in a space.
        fields.append(QStringLiteral("%1 %2 %3 %4")
                          .arg(field.number)
                          .arg(static_cast<int>(field.type))
                          .arg(field.integer)
                          .arg(QString::fromLatin1(field.bytes.toByteArray().toHex())));
    }
    return fields;
}

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

} // namespace

class ProtobufReaderTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs raw bytes with the lines readAll must produce, in input order.
    void readsFields_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("fields");

        QTest::newRow("nothing") << QByteArray() << QStringList();
        // The tag 0x08 is field 1 shifted left by 3 with wire type 0. The value bytes 0x96 0x01
        // give 0x16 + 1×128 = 150.
        QTest::newRow("varint 150") << hex("089601") << QStringList{"1 0 150 "};
        // Nine 0xff bytes and a final 0x01 carry 9×7 + 1 = 64 bits, the longest varint that still
        // fits.
        QTest::newRow("largest varint")
            << hex("08ffffffffffffffffff01") << QStringList{"1 0 18446744073709551615 "};
        // A non-minimal encoding is accepted and still reads as 0.
        QTest::newRow("varint with a needless zero byte") << hex("088000") << QStringList{"1 0 0 "};
        // Bytes 01 to 08 read least significant first form 0x0807060504030201.
        QTest::newRow("fixed64 is little-endian")
            << hex("090102030405060708") << QStringList{"1 1 578437695752307201 "};
        // 0x04030201 = 4×16777216 + 3×65536 + 2×256 + 1 = 67305985.
        QTest::newRow("fixed32 is little-endian")
            << hex("0d01020304") << QStringList{"1 5 67305985 "};
        // Tag 0x12 is field 2 with wire type 2, followed by a length of 3 and then the three
        // bytes. The integer column stays 0.
        QTest::newRow("length-delimited") << hex("1203616263") << QStringList{"2 2 0 616263"};
        QTest::newRow("empty length-delimited") << hex("1200") << QStringList{"2 2 0 "};
        // The tag varint f8ffffff0f is 0xFFFFFFF8, which is 536870911 shifted left by 3 with wire
        // type 0. That field number is 2^29 − 1.
        QTest::newRow("largest field number")
            << hex("f8ffffff0f07") << QStringList{"536870911 0 7 "};
        // Fields with the same number are not merged. Each one comes out separately, in order.
        QTest::newRow("several fields, repeated numbers")
            << hex("0801120161080215ffffffff")
            << QStringList{"1 0 1 ", "2 2 0 61", "1 0 2 ", "2 5 4294967295 "};
        // The fixed32 inside ends in a byte with its top bit set, which a reader walking back
        // from the end marker would take for part of the marker.
        QTest::newRow("group with every wire type and a nested group")
            << hex("1b"
                   "0801"
                   "0d80808080"
                   "090000000000000080"
                   "12026869"
                   "23080724"
                   "1c"
                   "0805")
            << QStringList{"3 3 0 0801"
                           "0d80808080"
                           "090000000000000080"
                           "12026869"
                           "23080724",
                           "1 0 5 "};
        // A group yields one field of wire type 3. Its bytes are the inner content, unparsed and
        // without the closing tag, as the nested-group row above shows. Here 0x0b opens field 1
        // and 0x0c closes it at once, so the bytes are empty.
        QTest::newRow("empty group") << hex("0b0c") << QStringList{"1 3 0 "};
    }

    void readsFields() {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, fields);
        // The whole list is compared, so a missing, extra or reordered field fails the row.
        QCOMPARE(readAll(data), fields);
    }

    // 0x0b opens a group for field 1 and 0x0c ends it. With maxGroupDepth of each, the input reads
    // as exactly one outer field. With one more of each, it must throw.
    void readsGroupsUpToTheDepthLimit() {
        const QByteArray deepest = QByteArray(ProtobufReader::maxGroupDepth, '\x0b') +
                                   QByteArray(ProtobufReader::maxGroupDepth, '\x0c');
        QCOMPARE(readAll(deepest).size(), 1);
        const QByteArray tooDeep = QByteArray(ProtobufReader::maxGroupDepth + 1, '\x0b') +
                                   QByteArray(ProtobufReader::maxGroupDepth + 1, '\x0c');
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)readAll(tooDeep));
    }

    // Each row must fail somewhere during reading. Some fail only after earlier fields were read
    // successfully.
    void refusesMalformedData_data() {
        QTest::addColumn<QByteArray>("data");

        QTest::newRow("tag without a value") << hex("08");
        QTest::newRow("varint cut short") << hex("0896");
        QTest::newRow("tag cut short") << hex("80");
        // Eleven bytes are refused even though a value could still be formed from them.
        QTest::newRow("varint of eleven bytes") << hex("08ffffffffffffffffffff01");
        // The tenth byte may carry only the 64th bit. Here 0x02 would set a 65th.
        QTest::newRow("varint beyond 64 bits in its tenth byte") << hex("08ffffffffffffffffff02");
        QTest::newRow("field number 0") << hex("0000");
        // The bytes 80 80 80 80 10 make the tag 2^32, which is field 2^29, one past the largest
        // allowed.
        QTest::newRow("field number beyond the largest") << hex("808080801000");
        // The tag value here is 1 << 35, so it cannot be a 32-bit tag.
        QTest::newRow("tag beyond 32 bits") << hex("80808080800100");
        QTest::newRow("wire type 6") << hex("0e00");
        QTest::newRow("wire type 7") << hex("0f00");
        // A lone end-group tag at the top level has no group to close.
        QTest::newRow("end of a group never opened") << hex("0c");
        QTest::newRow("length beyond the data") << hex("120561");
        // These lengths exceed the data, and adding them to the read position must not wrap around
        // to a small value.
        QTest::newRow("length near 2^63") << hex("12ffffffffffffffff7f");
        QTest::newRow("length of 2^64 - 1") << hex("12ffffffffffffffffff01");
        QTest::newRow("fixed64 cut short") << hex("090102");
        QTest::newRow("fixed32 cut short") << hex("0d01");
        QTest::newRow("group never closed") << hex("1b0801");
        // 0x1b opens group 3, but 0x24 is the end tag for field 4 (4 << 3 | 4).
        QTest::newRow("group closed by another number") << hex("1b24");
        QTest::newRow("bad field inside a group") << hex("1b0e1c");
        QTest::newRow("cut short inside a group") << hex("1b1205611c");
        QTest::newRow("good field, then a bad one") << hex("08010f");
    }

    // A read that completes fails the row. Any FormatError must carry the shared message prefix,
    // and the message is printed if it does not.
    void refusesMalformedData() {
        QFETCH(QByteArray, data);
        try {
            (void)readAll(data);
            QFAIL("the data was read");
        } catch (const FormatError& error) {
            QVERIFY2(error.message().startsWith(QLatin1String("Protocol buffer data ")),
                     qPrintable(error.message()));
        }
    }

    // Any exception other than FormatError escapes the loop and fails the test.
    void survivesRandomData() {
        // Anything at all either reads or throws; a fixed seed keeps a failure repeatable.
        QRandomGenerator random(7);
        for (int round = 0; round < 20000; ++round) {
            // bounded excludes its upper limit, so the inputs are 0 to 23 bytes long.
            QByteArray data(random.bounded(0, 24), Qt::Uninitialized);
            for (char& byte : data)
                byte = static_cast<char>(random.bounded(256));
            try {
                (void)readAll(data);
            } catch (const FormatError&) {
            }
        }
    }
};

QTEST_GUILESS_MAIN(ProtobufReaderTest)
#include "protobuf_reader_test.moc"
