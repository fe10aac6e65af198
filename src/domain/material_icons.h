#pragma once

#include "domain/icon_glyph.h"

// Code points of the Material Icons font that the program refers to by name.
namespace MaterialIcons {
inline const IconGlyph person{0xE7FD};
inline const IconGlyph personOutline{0xE7FF};
inline const IconGlyph category{0xE574};
inline const IconGlyph folder{0xE2C7};
inline const IconGlyph folderOpen{0xE2C8};
inline const IconGlyph key{0xE73C};
inline const IconGlyph lock{0xE897};
inline const IconGlyph shield{0xE9E0};
inline const IconGlyph security{0xE32A};
inline const IconGlyph fingerprint{0xE90D};
inline const IconGlyph password{0xF042};
inline const IconGlyph email{0xE0BE};
inline const IconGlyph work{0xE8F9};
inline const IconGlyph phone{0xE0CD};
inline const IconGlyph creditCard{0xE870};
inline const IconGlyph shoppingCart{0xE8CC};
inline const IconGlyph sportsEsports{0xEA28};
inline const IconGlyph cloud{0xE2BD};
inline const IconGlyph language{0xE894};
inline const IconGlyph group{0xE7EF};
inline const IconGlyph tune{0xE429};
} // namespace MaterialIcons
