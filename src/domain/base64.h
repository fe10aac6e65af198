#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Strict standard Base64 (RFC 4648, with its "=" padding), for the sealed list and the backup's
// ciphertext, which run to megabytes: decoding them is on the way to the first frame.
class Base64 {
public:
    enum class Status { Ok, IllegalInputLength, IllegalPadding, IllegalCharacter };

    struct Decoded {
        QByteArray bytes;
        Status status = Status::Ok;
    };

    // The bytes, or why the text is not Base64 (the bytes are then empty). A length that is not
    // a multiple of four, "=" anywhere but as the last one or two characters, and any character
    // outside the alphabet (white space included) are refused.
    [[nodiscard]] static Decoded decode(QByteArrayView text);
};
