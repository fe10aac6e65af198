#pragma once

#include "domain/auth_code_category.h"
#include "domain/category_data.h"

#include <QHashFunctions>
#include <QString>
#include <optional>
#include <utility>
#include <variant>

// A category as the screens offer it for choosing and filtering: the predefined one, carried as
// the account category it stands for, or one of the user's custom categories.
class Category {
public:
    [[nodiscard]] static Category predefined(AuthCodeCategory category) {
        return Category(std::move(category));
    }
    [[nodiscard]] static Category customCategory(CategoryData category) {
        return Category(std::move(category));
    }

    // Calls the function given for this variant with its payload and returns its result.
    template <typename Predefined, typename Custom>
    decltype(auto) when(Predefined&& predefined, Custom&& customCategory) const {
        if (const auto* category = std::get_if<AuthCodeCategory>(&_category))
            return std::forward<Predefined>(predefined)(*category);
        return std::forward<Custom>(customCategory)(std::get<CategoryData>(_category));
    }

    [[nodiscard]] bool isPredefined() const {
        return std::holds_alternative<AuthCodeCategory>(_category);
    }
    [[nodiscard]] QString label() const;
    [[nodiscard]] IconGlyph icon() const;
    [[nodiscard]] std::optional<QString> customIconUrl() const;

    // Whether an account of this category belongs here: predefined by equal id, custom when
    // the account's id is "custom_" + the custom category's id.
    [[nodiscard]] bool matches(const AuthCodeCategory& accountCategory) const;
    // The category an account chosen into this one gets.
    [[nodiscard]] AuthCodeCategory toAuthCodeCategory() const;

    // "Category.predefined(category: …)" or "Category.customCategory(category: …)"
    [[nodiscard]] QString toString() const;

    // Same variant and equal payloads: a predefined category compares by id only, a custom one
    // by all its fields.
    friend bool operator==(const Category&, const Category&) = default;
    friend size_t qHash(const Category& category, size_t seed = 0) {
        return std::visit(
            [&](const auto& payload) {
                return qHashMulti(seed, category._category.index(), payload);
            },
            category._category);
    }

private:
    explicit Category(std::variant<AuthCodeCategory, CategoryData> category)
        : _category(std::move(category)) {}

    std::variant<AuthCodeCategory, CategoryData> _category;
};
