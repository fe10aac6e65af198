/*
 * Each accessor goes through when() to either the predefined AuthCodeCategory or the custom
 * CategoryData held in the variant, so both kinds share one interface. A custom category becomes
 * an account category only through toAuthCodeCategory, which adds the "custom_" prefix. matches
 * compares against that same prefixed form.
 */
#include "domain/category.h"

QString Category::label() const {
    return when([](const AuthCodeCategory& category) { return category.label(); },
                [](const CategoryData& category) { return category.label(); });
}

IconGlyph Category::icon() const {
    return when([](const AuthCodeCategory& category) { return category.icon(); },
                [](const CategoryData& category) { return category.icon(); });
}

std::optional<QString> Category::customIconUrl() const {
    return when([](const AuthCodeCategory& category) { return category.customIconUrl(); },
                [](const CategoryData& category) { return category.customIconUrl(); });
}

// A predefined category compares through AuthCodeCategory's equality, which looks at the id alone.
bool Category::matches(const AuthCodeCategory& accountCategory) const {
    return when([&](const AuthCodeCategory& category) { return category == accountCategory; },
                [&](const CategoryData& category) {
                    // e.g. custom id "7" matches an account whose category id is "custom_7".
                    return accountCategory.id() == AuthCodeCategory::customPrefix + category.id();
                });
}

AuthCodeCategory Category::toAuthCodeCategory() const {
    return when([](const AuthCodeCategory& category) { return category; },
                [](const CategoryData& category) {
                    // The account category gets the label and icon, but its custom icon URL stays
                    // unset.
                    return AuthCodeCategory::custom(category.id(), category.label(),
                                                    category.icon());
                });
}

QString Category::toString() const {
    return when(
        [](const AuthCodeCategory& category) {
            return QStringLiteral("Category.predefined(category: %1)").arg(category.toString());
        },
        [](const CategoryData& category) {
            return QStringLiteral("Category.customCategory(category: %1)").arg(category.toString());
        });
}
