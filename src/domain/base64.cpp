/*
 * Decodes standard Base64 using a 256-entry lookup table built at compile time. decode checks the
 * length, then the trailing padding, then every remaining character, and returns a Status for the
 * first failure. Only after all checks pass does it turn 6-bit values into bytes through a bit
 * buffer.
 */
#include "domain/base64.h"

#include <array>
#include <cstdint>

namespace {
constexpr std::uint8_t notInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> decodingTable() {
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<std::uint8_t, 256> table{};
    // Every byte outside the alphabet, "=" included, maps to notInAlphabet.
    table.fill(notInAlphabet);
    for (std::size_t value = 0; value < alphabet.size(); ++value)
        table[static_cast<unsigned char>(alphabet[value])] = static_cast<std::uint8_t>(value);
    return table;
}

constexpr std::array<std::uint8_t, 256> table = decodingTable();

qsizetype paddingOf(QByteArrayView text) {
    qsizetype padding = 0;
    // Counts the trailing "=" characters. The size check stops a text made only of "=" from
    // running past its first character.
    while (padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    return padding;
}

// Why the text (with its padding removed) is refused, if it is.
Base64::Status checkCharacters(QByteArrayView data) {
    for (const char character : data) {
        if (table[static_cast<unsigned char>(character)] == notInAlphabet)
            return character == '=' ? Base64::Status::IllegalPadding
                                    : Base64::Status::IllegalCharacter;
    }
    return Base64::Status::Ok;
}
} // namespace

Base64::Decoded Base64::decode(QByteArrayView text) {
    if (text.size() % 4 != 0)
        return {{}, Status::IllegalInputLength};
    const qsizetype padding = paddingOf(text);
    // e.g. "A===" has three padding characters and is refused.
    if (padding > 2)
        return {{}, Status::IllegalPadding};
    const QByteArrayView data = text.first(text.size() - padding);
    if (const Status status = checkCharacters(data); status != Status::Ok)
        return {{}, status};

    // Four characters give three bytes. With padding, "QQ==" leaves 2 characters and 2 * 3 / 4 = 1
    // byte.
    QByteArray bytes(data.size() * 3 / 4, Qt::Uninitialized);
    char* out = bytes.data();
    quint32 bits = 0;
    int held = 0;
    for (const char character : data) {
        bits = (bits << 6) | table[static_cast<unsigned char>(character)];
        held += 6;
        if (held >= 8) {
            held -= 8;
            *out++ = static_cast<char>((bits >> held) & 0xFF);
        }
    }
    return {bytes, Status::Ok};
}
