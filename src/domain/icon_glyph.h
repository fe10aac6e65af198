#pragma once

#include <QHashFunctions>
#include <QString>

// A glyph of an icon font, identified by its code point; the code point is what gets stored.
struct IconGlyph {
    int codePoint = 0;
    QString fontFamily = QStringLiteral("MaterialIcons");

    friend bool operator==(const IconGlyph&, const IconGlyph&) = default;
};

inline size_t qHash(const IconGlyph& glyph, size_t seed = 0) {
    return qHashMulti(seed, glyph.codePoint, glyph.fontFamily);
}
