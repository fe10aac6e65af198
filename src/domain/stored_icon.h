#pragma once

#include "domain/icon_glyph.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The forms an icon takes in stored categories. Older writers stored the code point as a JSON
// number, newer ones as its decimal text, so every reader accepts both.
namespace StoredIcon {

// The glyph of the "MaterialIcons" font named by a JSON number or by decimal text; nothing for
// any other value, for a number that is not a whole number within int range, or for text that
// is not a decimal integer.
[[nodiscard]] std::optional<IconGlyph> fromJson(const nlohmann::json& value);

// The written form: the code point in decimal.
[[nodiscard]] std::string toJson(const IconGlyph& icon);

// Diagnostic form, such as "IconData(U+0E574)".
[[nodiscard]] QString toText(const IconGlyph& icon);

} // namespace StoredIcon
