/*
 * Names the icon-font glyphs that the code and screens use, each an IconGlyph built from its code
 * point alone, so the font family keeps IconGlyph's default. Each is an inline const at namespace
 * scope, so every file that includes this header sees one shared object per name. The first group
 * holds the icons an account or category can carry, whose numbers are kept in saved data; the
 * second holds the interface's own glyphs.
 */
#pragma once

#include "domain/icon_glyph.h"

// Code points of the Material Icons font that the program refers to by name, in C++ and, through
// the QML type Icons, on the screens.
namespace MaterialIcons {
// Icons an account or a category can carry; these code points are stored.
inline const IconGlyph person{0xE7FD};
// Since the code point is what gets saved, renaming a constant is harmless. Changing a number,
// though, changes the icon of every account or category already holding it.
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
// Glyphs compare and hash by code point and font family, so two constants with the same number
// would be one entry in a QSet or QHash.
inline const IconGlyph tune{0xE429};

// Glyphs of the interface itself.
inline const IconGlyph add{0xE145};
inline const IconGlyph addCircleOutline{0xE148};
inline const IconGlyph arrowBack{0xE5C4};
inline const IconGlyph arrowDropDown{0xE5C5};
inline const IconGlyph arrowDropUp{0xE5C7};
inline const IconGlyph autoAwesome{0xE65F};
inline const IconGlyph backup{0xE864};
inline const IconGlyph brightnessAuto{0xE1AB};
inline const IconGlyph check{0xE5CA};
inline const IconGlyph checkCircle{0xE86C};
inline const IconGlyph chevronRight{0xE5CC};
inline const IconGlyph close{0xE5CD};
inline const IconGlyph colorLens{0xE3B7};
inline const IconGlyph contentCopy{0xE14D};
inline const IconGlyph darkMode{0xE51C};
inline const IconGlyph deleteForever{0xE92B};
inline const IconGlyph deleteOutline{0xE92E};
inline const IconGlyph densityLarge{0xEBA9};
inline const IconGlyph densityMedium{0xEB9E};
inline const IconGlyph densitySmall{0xEBA8};
inline const IconGlyph description{0xE873};
inline const IconGlyph edit{0xE3C9};
inline const IconGlyph error{0xE000};
inline const IconGlyph filterList{0xE152};
inline const IconGlyph help{0xE887};
inline const IconGlyph info{0xE88E};
inline const IconGlyph lightMode{0xE518};
inline const IconGlyph link{0xE157};
inline const IconGlyph lockOutline{0xE899};
inline const IconGlyph moreVert{0xE5D4};
inline const IconGlyph palette{0xE40A};
inline const IconGlyph pin{0xF045};
inline const IconGlyph policy{0xEA17};
inline const IconGlyph qrCode{0xEF6B};
inline const IconGlyph qrCodeScanner{0xF206};
inline const IconGlyph restartAlt{0xF053};
inline const IconGlyph search{0xE8B6};
inline const IconGlyph searchOff{0xEA76};
inline const IconGlyph settings{0xE8B8};
inline const IconGlyph settingsOverscan{0xE8C4};
inline const IconGlyph sort{0xE164};
inline const IconGlyph style{0xE41D};
// Material calls it "delete", which C++ keeps for itself.
inline const IconGlyph trash{0xE872};
inline const IconGlyph uploadFile{0xE9FC};
inline const IconGlyph viewAgenda{0xE8E9};
inline const IconGlyph visibility{0xE8F4};
// The C++ names need not match the font's own names, as trash shows.
inline const IconGlyph visibilityOff{0xE8F5};
} // namespace MaterialIcons
