/*
 * Holds a user-defined category and reads and writes its stored JSON form. Reading checks each
 * member in turn: id and label must be text, StoredIcon parses the icon, and the icon URL is kept
 * only when it is text. Writing emits all four members in a fixed order, with null for a missing
 * URL. The with* methods return changed copies and keep the id as it was.
 */
#include "domain/category_data.h"

#include "domain/format_error.h"
#include "domain/material_icons.h"
#include "domain/stored_icon.h"

namespace {
// Empty text passes; only a missing member or a non-text value throws.
QString requiredText(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string())
        throw FormatError(QStringLiteral("Custom category member \"%1\" is missing or not text")
                              .arg(QString::fromLatin1(key)));
    return QString::fromStdString(found->get<std::string>());
}

IconGlyph iconOf(const nlohmann::json& json) {
    const auto found = json.find("icon");
    if (found == json.end())
        return MaterialIcons::category;
    const auto icon = StoredIcon::fromJson(*found);
    // Only a text icon that StoredIcon cannot read throws. A non-text value it cannot read falls
    // back to the category glyph.
    if (!icon && found->is_string())
        throw FormatError(QStringLiteral("Custom category icon \"%1\" is not a decimal integer")
                              .arg(QString::fromStdString(found->get<std::string>())));
    return icon.value_or(MaterialIcons::category);
}

std::optional<QString> optionalText(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    // Unlike the id and label, a non-text URL such as a number is dropped without an error.
    if (found == json.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}
} // namespace

CategoryData::CategoryData(QString id, QString label, IconGlyph icon,
                           std::optional<QString> customIconUrl)
    : _id(std::move(id))
    , _label(std::move(label))
    , _icon(std::move(icon))
    , _customIconUrl(std::move(customIconUrl)) {}

CategoryData CategoryData::fromJson(const nlohmann::json& json) {
    if (!json.is_object())
        throw FormatError(QStringLiteral("Custom category is not a JSON object"));
    return {requiredText(json, "id"), requiredText(json, "label"), iconOf(json),
            optionalText(json, "customIconUrl")};
}

CategoryData CategoryData::fromJson(const nlohmann::ordered_json& json) {
    // Converts to the unordered type so that both overloads share one path of checks; member order
    // plays no part in reading.
    return fromJson(nlohmann::json(json));
}

nlohmann::ordered_json CategoryData::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = _id.toStdString();
    json["label"] = _label.toStdString();
    json["icon"] = StoredIcon::toJson(_icon);
    json["customIconUrl"] =
        _customIconUrl ? nlohmann::ordered_json(_customIconUrl->toStdString()) : nullptr;
    return json;
}

CategoryData CategoryData::withLabel(const QString& label) const {
    return {_id, label, _icon, _customIconUrl};
}

CategoryData CategoryData::withIcon(const IconGlyph& icon) const {
    return {_id, _label, icon, _customIconUrl};
}

CategoryData CategoryData::withCustomIconUrl(const std::optional<QString>& customIconUrl) const {
    return {_id, _label, _icon, customIconUrl};
}

QString CategoryData::toString() const {
    return QStringLiteral("CategoryData(id: %1, label: %2, icon: %3, customIconUrl: %4)")
        .arg(_id, _label, StoredIcon::toText(_icon),
             _customIconUrl.value_or(QStringLiteral("null")));
}
