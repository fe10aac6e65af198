/*
 * Converts account secrets between Base32 text and key bytes. decode first checks the whole text
 * and finds where the data ends. It sizes the output from that length, then feeds 5-bit values
 * into a bit buffer and emits a byte each time eight bits are held. encode works the other way
 * round, taking 8 bits in and giving 5 bits out, and fills the last character with zero bits.
 */
#include "domain/base32.h"

#include "domain/format_error.h"

#include <array>
#include <string_view>

namespace {

constexpr int groupChars = 8;
constexpr int groupBytes = 5;
constexpr int invalidChar = -1;
constexpr int padChar = -2;
constexpr std::u16string_view alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// Bytes carried by a final group of 0..7 characters; lengths no encoder produces carry none.
constexpr std::array<int, groupChars> partialGroupBytes{0, 0, 1, 0, 2, 3, 0, 4};

int valueOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z') {
        return u - u'A';
    }
    if (u >= u'2' && u <= u'7') {
        return u - u'2' + 26;
    }
    // Lower-case letters count as invalid here, which is why decode expects text that has gone
    // through normalise().
    return u == u'=' ? padChar : invalidChar;
}

// Characters before the first "=", after checking that every character (those after it too) is
// from the alphabet or "=". The "=" appended up to a multiple of 8 cannot change either answer.
qsizetype dataLength(const QString& text) {
    // -1 means no "=" has been seen yet.
    qsizetype length = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int value = valueOf(text.at(i));
        if (value == invalidChar) {
            throw FormatError(QStringLiteral("Invalid Base32 characters"));
        }
        if (value == padChar && length < 0) {
            length = i;
        }
    }
    return length < 0 ? text.size() : length;
}

} // namespace

QString Base32::normalise(const QString& secret) {
    QString result = secret;
    result.remove(QChar(u' '));
    return result.toUpper();
}

QByteArray Base32::decode(const QString& normalised) {
    const qsizetype chars = dataLength(normalised);
    // e.g. 10 data characters: one full group gives 5 bytes and the 2 left over give 1 more, 6
    // bytes in all.
    const qsizetype byteCount =
        chars / groupChars * groupBytes + partialGroupBytes[chars % groupChars];

    QByteArray key(byteCount, Qt::Uninitialized);
    quint32 buffer = 0;
    int bits = 0;
    qsizetype written = 0;
    // The written < byteCount bound stops a final group of 3 or 6 characters from writing a byte
    // its size does not allow. For example, 3 characters hold 15 bits but make no byte.
    for (qsizetype i = 0; i < chars && written < byteCount; ++i) {
        // Older bits move up past the part that is read; each output byte comes only from the bits
        // still pending, so the shifting does not affect the output.
        buffer = (buffer << 5) | static_cast<quint32>(valueOf(normalised.at(i)));
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            key[written++] = static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return key;
}

QByteArray Base32::decodeSecret(const QString& secret) {
    return decode(normalise(secret));
}

QString Base32::encode(const QByteArray& key) {
    QString text;
    // Room for ceil(bits / 5) characters: 10 bytes give 80 bits and so 16 characters.
    text.reserve((key.size() * 8 + 4) / 5);
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : key) {
        buffer = (buffer << 8) | static_cast<quint8>(byte);
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            text.append(QChar(alphabet[(buffer >> bits) & 0x1F]));
        }
    }
    // Leftover bits move to the top of one last character. One byte leaves 3 bits after its first
    // character, so the second character ends in two zero bits.
    if (bits > 0)
        text.append(QChar(alphabet[(buffer << (5 - bits)) & 0x1F]));
    return text;
}
