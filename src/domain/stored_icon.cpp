/*
 * Reads an icon's code point from whichever JSON type stored it, dispatching on integer,
 * floating-point and string values. Each path checks the range before narrowing to int. Writing
 * always produces decimal text.
 */
#include "domain/stored_icon.h"

#include <cmath>
#include <limits>

namespace {
constexpr auto minCodePoint = std::numeric_limits<int>::min();
constexpr auto maxCodePoint = std::numeric_limits<int>::max();

std::optional<IconGlyph> fromInteger(const nlohmann::json& value) {
    // Unsigned values are read as uint64, so a number above the int64 range is compared without
    // wrapping.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(maxCodePoint))
            return std::nullopt;
        return IconGlyph{static_cast<int>(number)};
    }
    const auto number = value.get<std::int64_t>();
    if (number < minCodePoint || number > maxCodePoint)
        return std::nullopt;
    return IconGlyph{static_cast<int>(number)};
}

// Checked before converting: casting a double outside the int range is undefined behaviour.
std::optional<IconGlyph> fromFloat(double number) {
    // The negated test also refuses NaN, for which every comparison is false. A value such as 1.5
    // fails the whole-number test.
    if (!(number >= minCodePoint && number <= maxCodePoint) || std::trunc(number) != number)
        return std::nullopt;
    return IconGlyph{static_cast<int>(number)};
}

std::optional<IconGlyph> fromText(const std::string& text) {
    bool ok = false;
    // Base-10 toInt reports failure for text such as "0xE574" and for values outside the int
    // range.
    const int codePoint = QString::fromStdString(text).toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return IconGlyph{codePoint};
}
} // namespace

std::optional<IconGlyph> StoredIcon::fromJson(const nlohmann::json& value) {
    if (value.is_number_integer())
        return fromInteger(value);
    if (value.is_number_float())
        return fromFloat(value.get<double>());
    if (value.is_string())
        return fromText(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::string StoredIcon::toJson(const IconGlyph& icon) {
    return std::to_string(icon.codePoint);
}

QString StoredIcon::toText(const IconGlyph& icon) {
    // For code point 0xE574, the hex text "e574" becomes "E574" and is padded to five digits,
    // giving "0E574".
    return QStringLiteral("IconData(U+%1)")
        .arg(QString::number(icon.codePoint, 16).toUpper(), 5, QLatin1Char('0'));
}
