#pragma once

#include "domain/card_padding_preference.h"
#include "domain/sort_option.h"
#include "domain/theme_mode.h"

#include <QtQml/qqmlregistration.h>

// The domain's choices as QML enums: SortOption.Manual, ThemeMode.Dark, CardPadding.Compact.
namespace SortOptionsForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(SortOptions)
QML_NAMED_ELEMENT(SortOption)
} // namespace SortOptionsForQml

namespace ThemeModesForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(ThemeModes)
QML_NAMED_ELEMENT(ThemeMode)
} // namespace ThemeModesForQml

namespace CardPaddingPreferencesForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(CardPaddingPreferences)
QML_NAMED_ELEMENT(CardPadding)
} // namespace CardPaddingPreferencesForQml
