#pragma once

#include "domain/icon_glyph.h"

#include <QHashFunctions>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// A custom category as the user manages it and as "custom_categories" stores it. The id has no
// prefix; accounts refer to it as "custom_" + id.
class CategoryData {
public:
    CategoryData(QString id, QString label, IconGlyph icon,
                 std::optional<QString> customIconUrl = std::nullopt);

    // Throws FormatError when "id" or "label" is missing or not text, or when "icon" is text that
    // is not a decimal integer. A missing or otherwise unusable icon becomes the category glyph.
    [[nodiscard]] static CategoryData fromJson(const nlohmann::json& json);
    [[nodiscard]] static CategoryData fromJson(const nlohmann::ordered_json& json);
    // {"id", "label", "icon" (decimal text), "customIconUrl" (text or null)} in that order.
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    [[nodiscard]] const QString& id() const { return _id; }
    [[nodiscard]] const QString& label() const { return _label; }
    [[nodiscard]] const IconGlyph& icon() const { return _icon; }
    [[nodiscard]] const std::optional<QString>& customIconUrl() const { return _customIconUrl; }

    [[nodiscard]] CategoryData withLabel(const QString& label) const;
    [[nodiscard]] CategoryData withIcon(const IconGlyph& icon) const;
    [[nodiscard]] CategoryData withCustomIconUrl(const std::optional<QString>& customIconUrl) const;

    // "CategoryData(id: …, label: …, icon: IconData(U+…), customIconUrl: … or null)"
    [[nodiscard]] QString toString() const;

    friend bool operator==(const CategoryData&, const CategoryData&) = default;

private:
    QString _id;
    QString _label;
    IconGlyph _icon;
    std::optional<QString> _customIconUrl;
};

inline size_t qHash(const CategoryData& category, size_t seed = 0) {
    return qHashMulti(seed, category.id(), category.label(), category.icon(),
                      category.customIconUrl().has_value(),
                      category.customIconUrl().value_or(QString()));
}
