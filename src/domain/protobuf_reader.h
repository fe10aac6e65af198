#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// Reads the protocol-buffers wire format one field at a time, over bytes it does not own. Every
// wire type is understood, so fields a reader does not know can be skipped; input that ends early
// or is malformed throws FormatError, with a fixed text that never holds the data.
class ProtobufReader {
public:
    enum class WireType {
        varint = 0,
        fixed64 = 1,
        lengthDelimited = 2,
        startGroup = 3,
        endGroup = 4,
        fixed32 = 5,
    };

    struct Field {
        quint32 number = 0;
        WireType type = WireType::varint;
        // The value of a varint, fixed64 or fixed32 field.
        quint64 integer = 0;
        // The content of a length-delimited field, or of a group without its end marker.
        QByteArrayView bytes;
    };

    explicit ProtobufReader(QByteArrayView data)
        : _data(data) {}

    [[nodiscard]] bool atEnd() const { return _position >= _data.size(); }
    // The next field; call only when not atEnd().
    [[nodiscard]] Field next();

    // Groups nest; deeper input is refused rather than followed.
    static constexpr int maxGroupDepth = 64;

private:
    [[nodiscard]] quint64 _varint();
    [[nodiscard]] QByteArrayView _take(quint64 length);
    // Skips to the end of the group just opened; returns where its end marker starts.
    [[nodiscard]] qsizetype _skipGroup(quint32 number);

    QByteArrayView _data;
    qsizetype _position = 0;
};
