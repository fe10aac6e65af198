/*
 * Builds the category values an account holds: the predefined default, custom ones with the
 * "custom_" prefix, and ones rebuilt from a stored id. fromJson turns a stored id back into a full
 * category. It strips the prefix and looks up the rest in the CategoryRegistry, then reads the
 * label, icon and icon URL from that entry. Equality and hashing use the id alone, so the label
 * and icon are only display data that resolution fills in.
 */
#include "domain/auth_code_category.h"

#include "domain/category_registry.h"
#include "domain/format_error.h"
#include "domain/material_icons.h"
#include "domain/stored_icon.h"

const QString AuthCodeCategory::defaultId = QStringLiteral("default");
const QString AuthCodeCategory::customPrefix = QStringLiteral("custom_");

namespace {
// A missing or null member gives the fallback and sets *present to false. Any other non-text value
// throws FormatError instead of being converted.
QString optionalText(const nlohmann::json& entry, const char* key, const QString& fallback,
                     bool* present = nullptr) {
    const auto found = entry.find(key);
    if (present)
        *present = found != entry.end() && !found->is_null();
    if (found == entry.end() || found->is_null())
        return fallback;
    if (!found->is_string())
        throw FormatError(QStringLiteral("Stored category member \"%1\" is not text")
                              .arg(QString::fromLatin1(key)));
    return QString::fromStdString(found->get<std::string>());
}

// A missing icon, or one StoredIcon cannot read, falls back to the folder glyph without raising an
// error.
IconGlyph iconOf(const nlohmann::json& entry) {
    const auto found = entry.find("icon");
    if (found == entry.end())
        return MaterialIcons::folder;
    return StoredIcon::fromJson(*found).value_or(MaterialIcons::folder);
}
} // namespace

AuthCodeCategory::AuthCodeCategory(QString id, QString label, IconGlyph icon,
                                   std::optional<QString> customIconUrl)
    : _id(std::move(id))
    , _label(std::move(label))
    , _icon(std::move(icon))
    , _customIconUrl(std::move(customIconUrl)) {}

AuthCodeCategory AuthCodeCategory::defaultCategory() {
    return withLabel(QString::fromLatin1(CategoryRegistry::fixedDefaultLabel));
}

AuthCodeCategory AuthCodeCategory::withLabel(const QString& label) {
    return {defaultId, label, MaterialIcons::personOutline};
}

AuthCodeCategory AuthCodeCategory::custom(const QString& id, const QString& label,
                                          const IconGlyph& icon) {
    return {customPrefix + id, label, icon};
}

AuthCodeCategory AuthCodeCategory::fromJson(const QString& id) {
    // The default id takes the registry's current default label, whereas defaultCategory() uses
    // the fixed one.
    if (id == defaultId)
        return withLabel(CategoryRegistry::defaultLabel());
    // An id that is neither the default id nor prefixed, e.g. "work", resolves to the default
    // category, and the stored id is not kept.
    if (!id.startsWith(customPrefix))
        return defaultCategory();
    // e.g. "custom_42" gives the registry key "42".
    const QString key = id.mid(customPrefix.size());
    const nlohmann::json* entry = CategoryRegistry::entry(key);
    // A prefixed id with no registry entry keeps its id, so it still compares equal to its stored
    // form; it gets a placeholder label and the folder glyph.
    if (!entry)
        return {id, QStringLiteral("Imported"), MaterialIcons::folder};
    // Separates an absent or null URL (no value) from an empty text URL (an empty value that is
    // present).
    bool hasIconUrl = false;
    const QString label = optionalText(*entry, "label", QStringLiteral("Custom"));
    const QString iconUrl = optionalText(*entry, "customIconUrl", {}, &hasIconUrl);
    return {id, label, iconOf(*entry), hasIconUrl ? std::optional<QString>(iconUrl) : std::nullopt};
}

QString AuthCodeCategory::toString() const {
    return QStringLiteral("AuthCodeCategory(id: %1, label: %2)").arg(_id, _label);
}
