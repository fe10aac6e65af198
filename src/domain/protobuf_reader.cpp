/*
 * Decodes fields one tag at a time. next() reads the tag varint and splits it into a field number
 * (the upper bits) and a wire type (the low three bits). It then reads the value with _varint or
 * _take, and both advance the shared _position. A start-group field is consumed whole by
 * _skipGroup, which walks nested fields with a stack of open group numbers. Every failure goes
 * through rejectData, so each error is a FormatError with fixed text.
 */
#include "domain/protobuf_reader.h"

#include "domain/format_error.h"

#include <QVarLengthArray>

namespace {

constexpr int maxVarintBytes = 10;
// The largest field number the protocol-buffers format allows, 536870911.
constexpr quint32 maxFieldNumber = (1u << 29) - 1;

[[noreturn]] void rejectData(const char* problem) {
    throw FormatError(QStringLiteral("Protocol buffer data ") + QLatin1String(problem));
}

} // namespace

ProtobufReader::Field ProtobufReader::next() {
    const quint64 tag = _varint();
    // For example, tag 0x1A (26) gives field number 3 with wire type 2, a length-delimited field.
    const quint64 number = tag >> 3;
    if (number == 0 || number > maxFieldNumber)
        rejectData("has an invalid field number");

    Field field;
    field.number = static_cast<quint32>(number);
    switch (tag & 0x07) {
    case 0:
        field.type = WireType::varint;
        field.integer = _varint();
        break;
    case 1: {
        field.type = WireType::fixed64;
        const QByteArrayView bytes = _take(8);
        // Fixed-width values are little-endian, so the loop starts at the last byte; bytes 01 00
        // 00 00 00 00 00 00 give 1.
        for (qsizetype i = 7; i >= 0; --i)
            field.integer = (field.integer << 8) | static_cast<quint8>(bytes[i]);
        break;
    }
    case 2:
        field.type = WireType::lengthDelimited;
        field.bytes = _take(_varint());
        break;
    case 3: {
        field.type = WireType::startGroup;
        const qsizetype start = _position;
        const qsizetype end = _skipGroup(field.number);
        // The slice runs from just after the start tag to the start of the matching end tag, so
        // the end marker is left out while _position is already past it.
        field.bytes = _data.sliced(start, end - start);
        break;
    }
    case 5: {
        field.type = WireType::fixed32;
        const QByteArrayView bytes = _take(4);
        for (qsizetype i = 3; i >= 0; --i)
            field.integer = (field.integer << 8) | static_cast<quint8>(bytes[i]);
        break;
    }
    default:
        // 4 (an end marker with no group open), 6 and 7.
        rejectData("has an unexpected wire type");
    }
    return field;
}

quint64 ProtobufReader::_varint() {
    quint64 value = 0;
    for (int i = 0; i < maxVarintBytes; ++i) {
        if (_position >= _data.size())
            rejectData("ends inside a number");
        const auto byte = static_cast<quint8>(_data[_position++]);
        // The tenth byte holds the 64th bit only.
        if (i == maxVarintBytes - 1 && byte > 1)
            rejectData("has a number beyond 64 bits");
        // Seven payload bits per byte, lowest group first: bytes 0xAC 0x02 give 0x2C | (0x02 << 7)
        // = 300.
        value |= static_cast<quint64>(byte & 0x7F) << (7 * i);
        if (!(byte & 0x80))
            return value;
    }
    rejectData("has a number beyond 64 bits");
}

QByteArrayView ProtobufReader::_take(quint64 length) {
    // Compares the length with the bytes left instead of adding it to _position, so a huge length
    // from a varint cannot overflow the sum.
    if (length > static_cast<quint64>(_data.size() - _position))
        rejectData("ends inside a field");
    const QByteArrayView bytes = _data.sliced(_position, static_cast<qsizetype>(length));
    _position += static_cast<qsizetype>(length);
    return bytes;
}

qsizetype ProtobufReader::_skipGroup(quint32 number) {
    // Iterative, so that deep nesting cannot exhaust the stack before the depth check.
    QVarLengthArray<quint32, 8> open{number};
    // Holds the start of the last tag read; when the loop ends, that tag is the end marker that
    // closed the outermost group.
    qsizetype tagStart = _position;
    while (!open.isEmpty()) {
        if (atEnd())
            rejectData("ends inside a group");
        tagStart = _position;
        const quint64 tag = _varint();
        const quint64 inner = tag >> 3;
        if (inner == 0 || inner > maxFieldNumber)
            rejectData("has an invalid field number");
        switch (tag & 0x07) {
        case 0:
            (void)_varint();
            break;
        case 1:
            (void)_take(8);
            break;
        case 2:
            (void)_take(_varint());
            break;
        case 3:
            // open already holds the outer group, so at most 64 groups are open at once.
            if (open.size() >= maxGroupDepth)
                rejectData("nests groups too deeply");
            open.append(static_cast<quint32>(inner));
            break;
        case 4:
            // An end tag must name the innermost open group; any other number is refused.
            if (open.last() != inner)
                rejectData("closes a group it did not open");
            open.removeLast();
            break;
        case 5:
            (void)_take(4);
            break;
        default:
            rejectData("has an unexpected wire type");
        }
    }
    return tagStart;
}
